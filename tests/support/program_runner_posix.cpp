/*
 * Starts a program with fork and exec and plays the user at its streams until it ends. The child
 * wires descriptors 0, 1 and 2 in that order, then sets directory, limits and environment. The
 * parent runs one poll loop that sends input as its cues appear and collects output, so neither
 * side can block the other. A separate pipe carries a set-up failure back, and the parent raises
 * it as an exception once the child has been reaped.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "program_emulator.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void MakePipe(int fds[2]) {
  // With O_CLOEXEC the program keeps only the copies dup2 makes as 0, 1 and 2. A stray write end
  // left in it would hold off the end of file the parent waits for.
  if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe2");
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Tells the parent which step of the child's set-up failed, and why.
[[noreturn]] void ChildFailed(int failPipe, int step) {
  int message[2] = {step, errno};
  (void)!write(failPipe, message, sizeof message);
  // _exit skips the exit handlers and the stdio buffers copied from the test process, which would
  // otherwise run or be flushed twice.
  _exit(127);
}

struct ChildSetup {
  const ProgramRun& run;
  const std::string& path;
  int inRead, outWrite, errWrite, failWrite;
  const char* terminalName;
};

// In the child, after fork: then exec or _exit.
[[noreturn]] void StartChild(const ChildSetup& c) {
  const ProgramRun& run = c.run;
  auto die = [&c](int step) { ChildFailed(c.failWrite, step); };
  // The test ignores it; the program inherits that only when asked to.
  signal(SIGPIPE, run.ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
  // A pipe that nobody reads any more, as descriptor `to`.
  auto brokenPipe = [&die](int to, int step) {
    // Made without O_CLOEXEC, because the write end may already have the number wanted and must
    // then survive exec as it is.
    int fds[2];
    if (pipe(fds) != 0 || dup2(fds[1], to) < 0) die(step);
    close(fds[0]);
    if (fds[1] != to) close(fds[1]);
  };

  switch (run.inputFrom) {
    case InputFrom::kBytes:
      if (dup2(c.inRead, 0) < 0) die(1);
      break;
    case InputFrom::kDevNull:
    case InputFrom::kPath:
    case InputFrom::kReadWrite: {
      int fd = open(run.inputFrom == InputFrom::kDevNull ? "/dev/null" : run.inputPath.c_str(),
                    run.inputFrom == InputFrom::kReadWrite ? O_RDWR : O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) die(2);
      // If descriptor 0 was free, open returns 0 itself, and closing it would undo the
      // redirection.
      if (fd != 0) close(fd);
      break;
    }
    case InputFrom::kClosed:
      close(0);
      break;
    case InputFrom::kTerminal: {
      // A session of its own, so that the terminal becomes its controlling one.
      if (setsid() < 0) die(8);
      // Opened without O_NOCTTY by a session leader that has no terminal yet, which is what makes
      // it the controlling one.
      int fd = open(c.terminalName, O_RDWR);
      if (fd < 0 || dup2(fd, 0) < 0) die(9);
      if (fd != 0) close(fd);
      break;
    }
  }
  switch (run.outputTo) {
    case OutputTo::kCapture:
    case OutputTo::kDigest:
      if (dup2(c.outWrite, 1) < 0) die(3);
      break;
    case OutputTo::kPath:
    case OutputTo::kAppend:
    case OutputTo::kReadWrite: {
      const int flags = run.outputTo == OutputTo::kPath     ? O_WRONLY | O_CREAT | O_TRUNC
                        : run.outputTo == OutputTo::kAppend ? O_WRONLY | O_CREAT | O_APPEND
                                                            : O_RDWR | O_CREAT;
      int fd = open(run.outputPath.c_str(), flags, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) die(4);
      if (fd != 1) close(fd);
      break;
    }
    case OutputTo::kTerminal:
    case OutputTo::kStandardInput:
      // Copies descriptor 0 as set up above, so input must be wired first; the two then share one
      // open file and its offset.
      if (dup2(0, 1) < 0) die(12);
      break;
    case OutputTo::kBrokenPipe:
      brokenPipe(1, 13);
      break;
    case OutputTo::kClosed:
      close(1);
      break;
  }
  switch (run.errorTo) {
    case ErrorTo::kCapture:
    case ErrorTo::kStandardOutput:
      // Descriptor 1 must already be in place for kStandardOutput. If it was closed, dup2 fails
      // and the run ends as step 5.
      if (dup2(run.errorTo == ErrorTo::kStandardOutput ? 1 : c.errWrite, 2) < 0) die(5);
      break;
    case ErrorTo::kPath: {
      int fd = open(run.errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (fd < 0 || dup2(fd, 2) < 0) die(14);
      if (fd != 2) close(fd);
      break;
    }
    case ErrorTo::kClosed:
      close(2);
      break;
    case ErrorTo::kBrokenPipe:
      brokenPipe(2, 15);
      break;
  }
  // Done after the redirections, so relative input and output paths start from the test's
  // directory, while a relative program path is resolved from the new one.
  if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) die(6);
  auto limit = [&die](int resource, std::size_t bytes) {
    if (bytes == 0) return;
    // The soft and hard limits are both set, so an unprivileged program cannot raise its own.
    rlimit r{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (setrlimit(resource, &r) != 0) die(10);
  };
  limit(RLIMIT_STACK, run.stackLimit);
  limit(RLIMIT_AS, run.addressSpaceLimit);
  for (const auto& [name, value] : run.environment)
    if (setenv(name.c_str(), value.c_str(), 1) != 0) die(11);

  // A program built for another machine runs under its emulator, found on PATH.
  std::vector<char*> argv;
  for (const char* word : kProgramEmulator) argv.push_back(const_cast<char*>(word));
  argv.push_back(const_cast<char*>(c.path.c_str()));
  for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Without an emulator argv[0] is the program's path. execvp returns only on failure, which is
  // then reported as step 7.
  execvp(argv[0], argv.data());
  ChildFailed(c.failWrite, 7);
}

}  // namespace

bool UnderEmulator() { return !kProgramEmulator.empty(); }

std::string WhyNoStackLimit() {
  return UnderEmulator() ? "under an emulator the limits reach the emulator, not the program" : "";
}

std::string WhyNoAddressSpaceLimit() { return WhyNoStackLimit(); }

ProgramResult RunBuiltProgram(const ProgramRun& run) {
  // A program that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  const std::string path = ProgramPath(run.program);
  ProgramResult result;
  const bool terminal = run.inputFrom == InputFrom::kTerminal;
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2], failPipe[2];
  int master = -1;
  std::string terminalName;
  if (run.inputFrom == InputFrom::kBytes) MakePipe(inPipe);
  if (terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) Fail("posix_openpt");
    // ptsname returns static storage, so the name is copied before the fork.
    terminalName = ptsname(master);
  }
  const bool digest = run.outputTo == OutputTo::kDigest;
  if (run.outputTo == OutputTo::kCapture || digest) MakePipe(outPipe);
  result.outDigest = 14695981039346656037u;  // FNV-1a
  MakePipe(errPipe);
  MakePipe(failPipe);

  pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0)
    StartChild({run, path, inPipe[0], outPipe[1], errPipe[1], failPipe[1], terminalName.c_str()});

  // The parent must drop the child's ends: while it held a write end itself, reading that pipe
  // would never reach the end of file.
  for (int* fd : {&inPipe[0], &outPipe[1], &errPipe[1], &failPipe[1]}) CloseIfOpen(*fd);

  // What is still to be sent: `input`, then the steps, each once its cue has
  // been written by the program.
  std::vector<ProgramRun::Step> sends{{"", run.input}};
  // The first send has an empty cue, which find matches at once, so the input goes out without
  // waiting for output.
  sends.insert(sends.end(), run.then.begin(), run.then.end());
  std::size_t step = 0, written = 0;
  bool acted = false;
  int toChild = terminal ? master : inPipe[1];
  // Writing must not block: a large input could fill the pipe while the program is itself stuck on
  // output nobody is collecting.
  if (toChild >= 0) fcntl(toChild, F_SETFL, O_NONBLOCK);
  int fromOut = outPipe[0], fromErr = errPipe[0], fromTerminal = master;
  auto sendingDone = [&] { return step == sends.size(); };
  auto skipEmptySends = [&] {
    // A cue counts wherever it stands in the output so far, even if it came before the previous
    // step was sent. The acted flag keeps a step's action from running again while its bytes go
    // out over several rounds.
    while (!sendingDone() && result.out.find(sends[step].await) != std::string::npos) {
      if (!acted && sends[step].action) sends[step].action();
      acted = true;
      if (written != sends[step].send.size()) break;
      ++step;
      written = 0;
      acted = false;
    }
    // A pipe is closed after the last byte; a terminal stays until the end.
    if (sendingDone() && !terminal) CloseIfOpen(toChild);
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeoutSeconds);

  for (;;) {
    skipEmptySends();
    const bool wantToSend = toChild >= 0 && !sendingDone() &&
                            result.out.find(sends[step].await) != std::string::npos;
    // Both output streams closed: the program has ended (or closed them).
    if (fromOut < 0 && fromErr < 0) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[4];
    int n = 0;
    // A terminal's master can be listed twice, here for sending and below for reading; the events
    // field tells the two entries apart later.
    if (wantToSend) fds[n++] = {toChild, POLLOUT, 0};
    if (fromOut >= 0) fds[n++] = {fromOut, POLLIN, 0};
    if (fromErr >= 0) fds[n++] = {fromErr, POLLIN, 0};
    if (fromTerminal >= 0) fds[n++] = {fromTerminal, POLLIN, 0};
    int ready = poll(fds, n, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    for (int i = 0; i < n; ++i) {
      // A hang-up or error also sets revents, and the read or write below then finds out what
      // happened.
      if (fds[i].revents == 0) continue;
      if (fds[i].events == POLLOUT) {
        const std::string& data = sends[step].send;
        ssize_t w = write(toChild, data.data() + written, data.size() - written);
        // If the pipe takes 4096 of 10000 bytes, the next round goes on from byte 4096.
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) {
          // The program closed its end, or has gone; the terminal is closed last.
          if (terminal) {
            toChild = -1;
          } else {
            CloseIfOpen(toChild);
          }
        }
        continue;
      }
      // A reference, so that closing the descriptor sets the right variable to -1 and the next
      // round leaves it out of the poll.
      int& fd = fds[i].fd == fromOut ? fromOut : fds[i].fd == fromErr ? fromErr : fromTerminal;
      std::string& sink = &fd == &fromOut ? result.out : &fd == &fromErr ? result.err : result.echo;
      char buffer[65536];
      ssize_t r = read(fd, buffer, sizeof buffer);
      if (r > 0 && digest && &sink == &result.out) {
        result.outSize += static_cast<std::size_t>(r);
        // The digest is carried from byte to byte in wrapping 64-bit arithmetic, so it does not
        // depend on how the reads split the output. The bytes themselves are dropped.
        for (ssize_t k = 0; k < r; ++k)
          result.outDigest = (result.outDigest ^ static_cast<unsigned char>(buffer[k])) * 1099511628211u;
      } else if (r > 0) {
        sink.append(buffer, static_cast<std::size_t>(r));
        if (&sink == &result.out && run.outputKept != 0 && sink.size() >= run.outputKept) {
          // One read may bring more than was asked for: with 10 to keep and 4096 received, the
          // text is cut to 10. Closing the pipe makes the program's next write fail as a broken
          // pipe.
          sink.resize(run.outputKept);
          CloseIfOpen(fd);
        }
      } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
        // A terminal's master reads EIO once the program has gone.
        if (&fd == &fromTerminal) {
          fromTerminal = -1;
        } else {
          CloseIfOpen(fd);
        }
      }
    }
  }
  CloseIfOpen(fromOut);
  CloseIfOpen(fromErr);

  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  // The terminal goes only now: closing it earlier would hang the program up.
  if (terminal) {
    // The loop can end with echo still unread. Non-blocking reads collect it and stop when nothing
    // is left, even if another process keeps the terminal open.
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t r;
    while ((r = read(master, buffer, sizeof buffer)) > 0) result.echo.append(buffer, static_cast<std::size_t>(r));
    close(master);
  } else {
    CloseIfOpen(toChild);
  }
  int failure[2] = {0, 0};
  // A successful exec closes the child's end, so the read gives 0 bytes. A full message means the
  // program never started; its errno is put back for Fail to put in words.
  ssize_t got = read(failPipe[0], failure, sizeof failure);
  close(failPipe[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    errno = failure[1];
    Fail("starting " + path + " (step " + std::to_string(failure[0]) + ")");
  }
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  return result;
}
