#include "output/output_target.h"

#include "host/host.h"

namespace {

bool SameFile(const Host::FileFacts& a, const Host::FileFacts& b) {
  return a.type != Host::FileType::Missing && b.type != Host::FileType::Missing && a.device == b.device &&
         a.inode == b.inode;
}

}  // namespace

bool StandardOutputIsFileOf(Host& host, const Host::FileFacts& other) {
  // Only a regular file can be read back: nothing else is asked.
  if (other.type != Host::FileType::Regular) return false;
  const Host::FileFacts out = host.FactsOf(kStandardOutput);
  return out.type == Host::FileType::Regular && SameFile(out, other);
}

bool SharesStandardOutput(Host& host, const Host::FileFacts& other) {
  return SameFile(host.FactsOf(kStandardOutput), other);
}
