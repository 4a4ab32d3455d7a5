// The file calls of the POSIX hosts: Linux and the like, and WASI, whose C
// library gives the same calls. What the process itself has (signals,
// processors, pipes) is in host_posix_process.cpp or host_wasi.cpp.
#include "host/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/posix_refusal.h"
#include "host/posix_waiting.h"

// A 32-bit build without cmake/LargeFiles.cmake's flags would fail at 2 GiB,
// or on a folder holding a large file, a large inode number or a time past
// 2038: stop it here instead.
static_assert(sizeof(off_t) == 8, "64-bit file offsets needed: build with -D_FILE_OFFSET_BITS=64");
static_assert(sizeof(ino_t) == 8, "64-bit inode numbers needed: build with -D_FILE_OFFSET_BITS=64");
static_assert(sizeof(time_t) == 8, "64-bit times needed: build with -D_TIME_BITS=64");

namespace {

Host::FileType TypeFromMode(mode_t mode) {
  if (S_ISREG(mode)) return Host::FileType::Regular;
  if (S_ISDIR(mode)) return Host::FileType::Directory;
  if (S_ISFIFO(mode)) return Host::FileType::Pipe;
  if (S_ISBLK(mode)) return Host::FileType::BlockDevice;
  return Host::FileType::Other;
}

// `fd` -1: looked at by path, not open.
Host::FileFacts FactsFrom(int fd, const struct stat& st) {
  const Host::FileType type = TypeFromMode(st.st_mode);
  // Only a character device can be a terminal: nothing else is asked.
  const bool terminal = fd >= 0 && S_ISCHR(st.st_mode) && ::isatty(fd) == 1;
  // Two nodes of one block device reach the same blocks.
  if (type == Host::FileType::BlockDevice) return {type, static_cast<std::uint64_t>(st.st_rdev), 0, terminal};
  Host::FileFacts facts{type, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), terminal};
  if (fd >= 0 && type == Host::FileType::Regular) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && at <= st.st_size) facts.bytesLeft = static_cast<std::int64_t>(st.st_size - at);
  }
  return facts;
}

// A call that a signal interrupted before it did anything is made again.
template <typename Call>
auto Retried(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace

HostRefusal RefusalOfErrno(int error) {
  switch (error) {
    case ENOENT: return {dos_status::kFileNotFound, error};
    case ENOTDIR: return {dos_status::kPathNotFound, error};
    case EMFILE:
    case ENFILE: return {dos_status::kTooManyOpenFiles, error};
    case EACCES:
    case EPERM:
    case EISDIR: return {dos_status::kAccessDenied, error};
    case EBADF: return {dos_status::kInvalidHandle, error};
    case EIO: return {dos_status::kReadFault, error};
    default: return {dos_status::kGeneralFailure, error};
  }
}

bool Host::CommandTail(std::string&) { return false; }

Host::Opening Host::OpenForReading(const std::string& path) {
  const int fd = Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) {
    const int error = errno;
    // ENOENT says nothing of which part is missing: a missing folder on
    // the way is another refusal than a missing file in a folder.
    if (error == ENOENT) {
      const std::size_t slash = path.find_last_of('/');
      if (slash != std::string::npos && slash > 0 && Host::TypeOf(path.substr(0, slash)) != FileType::Directory)
        return {-1, {}, {dos_status::kPathNotFound, error}};
    }
    return {-1, {}, RefusalOfErrno(error)};
  }
  struct stat st;
  const FileFacts facts = ::fstat(fd, &st) == 0 ? FactsFrom(fd, st) : FileFacts{};
  if (facts.type == FileType::Directory) {
    ::close(fd);
    return {-1, {}, RefusalOfErrno(EISDIR)};
  }
  return {fd, facts, {}};
}

void Host::Close(int fd) { ::close(fd); }

Host::Transfer Host::Read(int fd, void* buffer, std::size_t count) {
  long n;
  do n = Retried([&] { return ::read(fd, buffer, count); });
  while (n < 0 && errno == EAGAIN && WaitUntilReady(fd, Direction::kIn));
  if (n >= 0) return {static_cast<std::size_t>(n), {}};
  return {0, RefusalOfErrno(errno)};
}

Host::Transfer Host::Write(int fd, const void* buffer, std::size_t count) {
  if (count == 0) return {};
  long n;
  do n = Retried([&] { return ::write(fd, buffer, count); });
  while (n < 0 && errno == EAGAIN && WaitUntilReady(fd, Direction::kOut));
  if (n > 0) return {static_cast<std::size_t>(n), {}};
  // A write that takes nothing of what it was given has failed all the same.
  return {0, RefusalOfErrno(n < 0 ? errno : EIO)};
}

std::string Host::RefusalText(HostRefusal refusal) {
  return refusal.systemCode != 0 ? std::strerror(refusal.systemCode) : "no reason given";
}

Host::FileType Host::TypeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? TypeFromMode(st.st_mode) : FileType::Missing;
}

Host::FileFacts Host::FactsOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? FactsFrom(fd, st) : FileFacts{};
}

Host::FileFacts Host::FactsOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? FactsFrom(-1, st) : FileFacts{};
}

HostRefusal Host::List(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return RefusalOfErrno(errno);
  errno = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) return RefusalOfErrno(error);
  return {};
}
