#include "host/host.h"

// What every host shares; the system calls are in host_posix.cpp or
// host_win32.cpp, whichever the build picks.

Host& SystemHost() {
  static Host host;
  return host;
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
