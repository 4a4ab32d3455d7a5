#include "output/output_target.h"

#include "host/host.h"

namespace {

bool SameFile(const Host::FileIdentity& a, const Host::FileIdentity& b) {
  return a.type != Host::FileType::Missing && b.type != Host::FileType::Missing && a.device == b.device &&
         a.inode == b.inode;
}

}  // namespace

bool StandardOutputIsFileOf(Host& host, int fd) {
  const Host::FileIdentity out = host.IdentityOf(kStandardOutput);
  return out.type == Host::FileType::Regular && SameFile(out, host.IdentityOf(fd));
}

bool SharesStandardOutput(Host& host, int fd) {
  return SameFile(host.IdentityOf(kStandardOutput), host.IdentityOf(fd));
}
