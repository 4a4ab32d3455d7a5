/*
 * Compares what the host says of standard output with another descriptor or a path, and flushes
 * early unless output goes into a regular file.
 */
#include "output/output_target.h"

#include "host/host.h"
#include "output/output.h"

namespace {

bool SameFile(const Host::FileIdentity& a, const Host::FileIdentity& b) {
  // Two identities of type Missing never match, even with equal device and inode.
  return a.type != Host::FileType::Missing && a.type == b.type && a.device == b.device && a.inode == b.inode;
}

bool GivesBackWhatIsWritten(Host::FileType type) {
  return type == Host::FileType::Regular || type == Host::FileType::Pipe || type == Host::FileType::BlockDevice;
}

bool ReadsBack(const Host::FileIdentity& input) {
  const Host::FileIdentity out = CurrentHost().IdentityOf(kStandardOutput);
  // Checking the type of standard output is enough, as SameFile demands the same type of the
  // input.
  return GivesBackWhatIsWritten(out.type) && SameFile(out, input);
}

}  // namespace

bool ReadsStandardOutput(int fd) { return ReadsBack(CurrentHost().IdentityOf(fd)); }

bool ReadsStandardOutput(const std::string& path) { return ReadsBack(CurrentHost().IdentityOf(path)); }

bool SharesStandardOutput(int fd) {
  Host& host = CurrentHost();
  return SameFile(host.IdentityOf(kStandardOutput), host.IdentityOf(fd));
}

void FlushBeforeWaiting() {
  if (CurrentHost().TypeOf(kStandardOutput) != Host::FileType::Regular) StandardOutput().Flush();
}
