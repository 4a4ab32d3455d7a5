#include "output/output_target.h"

namespace {

bool SameFile(const Host::FileFacts& a, const Host::FileFacts& b) {
  return a.type != Host::FileType::Missing && a.type == b.type && a.device == b.device && a.inode == b.inode;
}

bool GivesBackWhatIsWritten(Host::FileType type) {
  return type == Host::FileType::Regular || type == Host::FileType::Pipe || type == Host::FileType::BlockDevice;
}

}  // namespace

bool ReadsStandardOutput(Host& host, const Host::FileFacts& other) {
  // Nothing else can give back what is written: nothing else is asked.
  if (!GivesBackWhatIsWritten(other.type)) return false;
  return SameFile(host.FactsOf(kStandardOutput), other);
}

bool SharesStandardOutput(Host& host, const Host::FileFacts& other) {
  return SameFile(host.FactsOf(kStandardOutput), other);
}
