#include "host/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

Host gRealHost;
Host* gHost = &gRealHost;

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Host& CurrentHost() { return *gHost; }

void InstallHost(Host* host) { gHost = host ? host : &gRealHost; }

int Host::OpenForReading(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int error = errno;
    // Linux says ENOENT for a missing directory too; tell the two apart.
    if (error == ENOENT) {
      auto slash = path.find_last_of('/');
      if (slash != std::string::npos && slash > 0 && !DirectoryExists(path.substr(0, slash)))
        error = ENOTDIR;
    }
    return -error;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -EISDIR;
  }
  return fd;
}

long Host::Read(int fd, void* buffer, std::size_t count) {
  long n = ::read(fd, buffer, count);
  return n < 0 ? -errno : n;
}

long Host::Write(int fd, const void* buffer, std::size_t count) {
  long n = ::write(fd, buffer, count);
  return n < 0 ? -errno : n;
}

bool Host::IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool Host::FindInCurrentDirectory(const std::string& name, std::string& found) {
  if (name.empty() || name.find('/') != std::string::npos) return false;
  if (IsRegularFile(name)) {
    found = name;
    return true;
  }
  DIR* dir = ::opendir(".");
  if (!dir) return false;
  int matches = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0 && IsRegularFile(entry->d_name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  return matches == 1;
}

int HostCodeFromErrno(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case EBADF: return 6;
    case EIO: return 30;
    default: return 31;
  }
}
