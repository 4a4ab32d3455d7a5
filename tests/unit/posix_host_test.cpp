// The POSIX host's own part of the one error language: errno in MS-DOS's
// terms, the system's words kept, and calls that a signal interrupts made
// again rather than refused.
#ifndef _WIN32

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "host/host.h"
#include "fifo_writer.h"
#include "host/posix_refusal.h"
#include "program_runner.h"
#include "scratch_dir.h"

namespace {

TEST(PosixHost, ErrnoIsTheStatusOfTheSameMeaning) {
  struct ErrnoCase {
    int error;
    int status;
  };
  const ErrnoCase cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5},  {EPERM, 5},  {EISDIR, 5},
      {EBADF, 6},  {EIO, 30},    {ENOSPC, 31}, {EPIPE, 31}, {ELOOP, 31}, {EINVAL, 31}, {EINTR, 31},
  };
  Host host;
  for (const ErrnoCase& c : cases) {
    const HostRefusal refusal = RefusalOfErrno(c.error);
    EXPECT_EQ(refusal.status, c.status) << std::strerror(c.error);
    // The errno is kept for the words, which are the system's.
    EXPECT_EQ(host.RefusalText(refusal), std::strerror(c.error));
  }
  // Not the system's text for errno 0, which is that all went well.
  EXPECT_EQ(host.RefusalText({dos_status::kGeneralFailure, 0}), "no reason given");
}

// A second thread sends SIGUSR1 to this one twenty times, a few
// milliseconds apart, with a handler that asks no call to restart, so that
// a call that waits is interrupted again and again; then `release` lets
// the call finish.
class Interrupter {
 public:
  explicit Interrupter(std::function<void()> release) {
    struct sigaction action {};
    action.sa_handler = [](int) { ++delivered; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGUSR1, &action, &old_);
    delivered = 0;
    thread_ = std::thread([target = pthread_self(), release = std::move(release)] {
      for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        pthread_kill(target, SIGUSR1);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      release();
    });
  }
  ~Interrupter() {
    thread_.join();
    sigaction(SIGUSR1, &old_, nullptr);
  }
  static inline std::atomic<int> delivered{0};

 private:
  struct sigaction old_ {};
  std::thread thread_;
};

// qemu-user, seen here, hangs on a signal that lands in a waiting call.
constexpr const char* kEmulatorSkip = "under an emulator a signal in a waiting call is the emulator's, not the system's";

struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  int Read() const { return ends[0]; }
  int Write() const { return ends[1]; }
};

TEST(PosixHost, InterruptedReadIsMadeAgain) {
  if (UnderEmulator()) GTEST_SKIP() << kEmulatorSkip;
  Pipe pipe;
  Host host;
  char byte = 0;
  Host::Transfer read;
  {
    Interrupter interrupter([&] { ASSERT_EQ(::write(pipe.Write(), "x", 1), 1); });
    read = host.Read(pipe.Read(), &byte, 1);
  }
  EXPECT_GT(Interrupter::delivered.load(), 0);
  EXPECT_FALSE(read.refusal) << host.RefusalText(read.refusal);
  EXPECT_EQ(read.bytes, 1u);
  EXPECT_EQ(byte, 'x');
}

TEST(PosixHost, InterruptedWriteIsMadeAgain) {
  if (UnderEmulator()) GTEST_SKIP() << kEmulatorSkip;
  Pipe pipe;
  // Filled, so that the next write waits for the reader.
  const int flags = ::fcntl(pipe.Write(), F_GETFL);
  ASSERT_EQ(::fcntl(pipe.Write(), F_SETFL, flags | O_NONBLOCK), 0);
  char block[4096] = {};
  while (::write(pipe.Write(), block, sizeof block) > 0) {
  }
  ASSERT_EQ(::fcntl(pipe.Write(), F_SETFL, flags), 0);

  Host host;
  Host::Transfer written;
  {
    Interrupter interrupter([&] {
      char drain[65536];
      ASSERT_GT(::read(pipe.Read(), drain, sizeof drain), 0);
    });
    written = host.Write(pipe.Write(), "y", 1);
  }
  EXPECT_GT(Interrupter::delivered.load(), 0);
  EXPECT_FALSE(written.refusal) << host.RefusalText(written.refusal);
  EXPECT_EQ(written.bytes, 1u);
}

// Opening a FIFO waits for its writer.
TEST(PosixHost, InterruptedOpeningIsMadeAgain) {
  if (UnderEmulator()) GTEST_SKIP() << kEmulatorSkip;
  ScratchDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Host host;
  Host::Opening opened;
  {
    // Fed only once it is open for reading, so that a refused opening
    // leaves no writer waiting.
    Interrupter interrupter([&] { EXPECT_TRUE(FeedFifo(fifo, {"w"}, 5)); });
    opened = host.OpenForReading(fifo);
  }
  EXPECT_GT(Interrupter::delivered.load(), 0);
  ASSERT_FALSE(opened.refusal) << host.RefusalText(opened.refusal);
  EXPECT_EQ(opened.facts.type, Host::FileType::Pipe);
  char byte = 0;
  EXPECT_EQ(host.Read(opened.fd, &byte, 1).bytes, 1u);
  EXPECT_EQ(byte, 'w');
  host.Close(opened.fd);
}

// A pipe without a reader: refused, in the system's words, and the run
// goes on (SIGPIPE is not left to end it).
TEST(PosixHost, WriteWithoutSignalToAPipeWithoutReader) {
  Pipe pipe;
  ::close(pipe.ends[0]);
  pipe.ends[0] = -1;
  Host host;
  const Host::Transfer written = host.WriteWithoutSignal(pipe.Write(), "z", 1);
  EXPECT_EQ(written.bytes, 0u);
  EXPECT_EQ(written.refusal, (HostRefusal{dos_status::kGeneralFailure, EPIPE}));
  EXPECT_EQ(host.RefusalText(written.refusal), std::strerror(EPIPE));
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace

#endif
