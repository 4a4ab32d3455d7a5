#include "output/output_target.h"

namespace {

bool SameFile(const Host::FileFacts& a, const Host::FileFacts& b) {
  return a.type != Host::FileType::Missing && a.type == b.type && a.device == b.device && a.inode == b.inode;
}

bool GivesBackWhatIsWritten(Host::FileType type) {
  return type == Host::FileType::Regular || type == Host::FileType::Pipe || type == Host::FileType::BlockDevice;
}

}  // namespace

bool ReadsStandardOutput(const Host::FileFacts& out, const Host::FileFacts& other) {
  return GivesBackWhatIsWritten(out.type) && SameFile(out, other);
}

bool SharesStandardOutput(const Host::FileFacts& out, const Host::FileFacts& other) { return SameFile(out, other); }
