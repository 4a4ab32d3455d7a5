// The host on Linux and other POSIX systems.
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
  return Host::FileType::Other;
}

}  // namespace

Host::Conventions Host::SystemConventions() const { return {}; }

bool Host::CommandTail(std::string&) { return false; }

int Host::OpenForReading(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -errno;
  if (TypeOf(fd) == FileType::Directory) {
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

bool Host::IsTerminal(int fd) { return ::isatty(fd) == 1; }

void Host::WidenPipe([[maybe_unused]] int fd, [[maybe_unused]] std::size_t bytes) {
#if defined(F_SETPIPE_SZ)
  // Refused past /proc/sys/fs/pipe-max-size, and on anything but a pipe:
  // the pipe then keeps its size.
  (void)::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(bytes));
#endif
}

Host::FileType Host::TypeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? TypeFromMode(st.st_mode) : FileType::Missing;
}

Host::FileType Host::TypeOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? TypeFromMode(st.st_mode) : FileType::Missing;
}

Host::FileIdentity Host::IdentityOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return {};
  return {TypeFromMode(st.st_mode), static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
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
