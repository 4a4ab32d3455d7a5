// What the host on Linux and other POSIX systems knows of the process
// itself: SIGPIPE, the processors it may run on, a pipe's buffer.
#include "host/host.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "host/posix_waiting.h"

Host::Conventions Host::SystemConventions() const { return {}; }

Host::Transfer Host::WriteWithoutSignal(int fd, const void* buffer, std::size_t count) {
  // SIGPIPE from a write goes to the writing thread: blocked there, the
  // write fails with EPIPE, and the signal it left pending is taken back,
  // unless one was pending already.
  sigset_t pipe, old, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  if (pthread_sigmask(SIG_BLOCK, &pipe, &old) != 0) return Write(fd, buffer, count);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  const Transfer written = Write(fd, buffer, count);
  if (written.refusal.systemCode == EPIPE && !wasPending) {
    const timespec now{0, 0};
    int taken;
    do taken = sigtimedwait(&pipe, nullptr, &now);
    while (taken < 0 && errno == EINTR);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return written;
}

unsigned Host::Processors() {
#if defined(CPU_COUNT)
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

void Host::WidenPipe([[maybe_unused]] int fd, [[maybe_unused]] std::size_t bytes) {
#if defined(F_SETPIPE_SZ)
  // Refused past /proc/sys/fs/pipe-max-size, and on anything but a pipe:
  // the pipe then keeps its size.
  (void)::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(bytes));
#endif
}

// A non-blocking descriptor here is the user's own doing: refused, as ever.
bool WaitUntilReady(int, Direction) { return false; }
