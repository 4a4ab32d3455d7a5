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
  return {type, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), terminal};
}

}  // namespace

Host::Conventions Host::SystemConventions() const { return {}; }

bool Host::CommandTail(std::string&) { return false; }

int Host::OpenForReading(const std::string& path, FileFacts& facts) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -errno;
  struct stat st;
  facts = ::fstat(fd, &st) == 0 ? FactsFrom(fd, st) : FileFacts{};
  if (facts.type == FileType::Directory) {
    ::close(fd);
    return -EISDIR;
  }
  return fd;
}

void Host::Close(int fd) { ::close(fd); }

long Host::Read(int fd, void* buffer, std::size_t count) {
  long n = ::read(fd, buffer, count);
  return n < 0 ? -errno : n;
}

long Host::Write(int fd, const void* buffer, std::size_t count) {
  long n = ::write(fd, buffer, count);
  return n < 0 ? -errno : n;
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

int Host::List(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return -errno;
  errno = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
    errno = 0;
  }
  int error = errno;
  ::closedir(dir);
  return -error;
}

std::string SystemCodeText(int code) { return "system error " + std::to_string(code); }
