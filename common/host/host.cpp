#include "host/host.h"

#include <cerrno>
#include <cstring>

// What every host shares; the system calls are in host_posix.cpp or
// host_win32.cpp, whichever the build picks.

namespace {

Host gRealHost;
Host* gHost = &gRealHost;

}  // namespace

Host& CurrentHost() { return *gHost; }

void InstallHost(Host* host) { gHost = host ? host : &gRealHost; }

int HostCodeFromError(int error) {
  if (error & kSystemCodeMark) return error & ~kSystemCodeMark;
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

std::string HostErrorText(int error) {
  if (error & kSystemCodeMark) return SystemCodeText(error & ~kSystemCodeMark);
  return std::strerror(error);
}

std::string_view TailOfCommandLine(std::string_view line) {
  std::size_t end = 0;
  if (!line.empty() && line[0] == '"') {
    end = line.find('"', 1);
    end = end == std::string_view::npos ? line.size() : end + 1;
  } else {
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  }
  return line.substr(end);
}
