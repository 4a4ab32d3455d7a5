// What the host under WASI (WebAssembly) knows of the process itself; its
// file calls are the POSIX host's. There are no signals, no threads and no
// pipe sizes, and the working directory is the one PWD names.
#include "host/host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/posix_waiting.h"

namespace {

// A WASI program starts at the root of what it was given: its runner gives
// it "/" and says in PWD where the user is, and this moves there before
// main, so that relative names are the user's. Without PWD, names stay
// relative to "/" (a page's in-memory files).
void EnterWorkingDirectory() {
  const char* pwd = std::getenv("PWD");
  if (pwd == nullptr || pwd[0] != '/') return;
  if (::chdir(pwd) == 0) return;
  // A relative name would reach another file than the user meant: said.
  const char* const parts[] = {"cannot enter the working directory ", pwd,
                               ": names are taken from / instead\n"};
  for (const char* part : parts) (void)::write(kStandardError, part, std::strlen(part));
}

// Before main and before anything is opened.
[[maybe_unused]] const bool entered = (EnterWorkingDirectory(), true);

}  // namespace

// Names, devices and the shell's quoting are the POSIX host's: node runs
// on such a system, or at a shell that speaks as one.
Host::Conventions Host::SystemConventions() const {
  Conventions conventions;
  conventions.systemName = "WASI";
  return conventions;
}

// No signal can end the run: a reader gone away is the write's own error.
Host::Transfer Host::WriteWithoutSignal(int fd, const void* buffer, std::size_t count) {
  return Write(fd, buffer, count);
}

// Node hands its pipes over non-blocking: a full pipe must slow the run
// down, not end it.
bool WaitUntilReady(int fd, Direction direction) {
  const int saved = errno;
  pollfd ready{fd, static_cast<short>(direction == Direction::kIn ? POLLIN : POLLOUT), 0};
  int n;
  do n = ::poll(&ready, 1, -1);
  while (n < 0 && errno == EINTR);
  errno = saved;
  return n > 0;
}

// One thread runs a WASI program.
unsigned Host::Processors() { return 1; }

void Host::WidenPipe(int, std::size_t) {}
