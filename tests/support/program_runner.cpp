#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void MakePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe2");
}

// Tells the parent which step of the child's set-up failed, and why.
[[noreturn]] void ChildFailed(int failPipe, int step) {
  int message[2] = {step, errno};
  (void)!write(failPipe, message, sizeof message);
  _exit(127);
}

// In the child, after fork: only async-signal-safe calls, then exec or _exit.
[[noreturn]] void StartChild(const ProgramRun& run, const std::string& path, int inPipe[2],
                             int outPipe[2], int errPipe[2], int failPipe) {
  auto die = [failPipe](int step) { ChildFailed(failPipe, step); };
  signal(SIGPIPE, SIG_DFL);  // the test ignores it; the program must not inherit that

  switch (run.inputFrom) {
    case InputFrom::kBytes:
      if (dup2(inPipe[0], 0) < 0) die(1);
      break;
    case InputFrom::kDevNull:
    case InputFrom::kPath: {
      int fd = open(run.inputFrom == InputFrom::kPath ? run.inputPath.c_str() : "/dev/null", O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) die(2);
      if (fd != 0) close(fd);
      break;
    }
    case InputFrom::kClosed:
      close(0);
      break;
  }
  switch (run.outputTo) {
    case OutputTo::kCapture:
      if (dup2(outPipe[1], 1) < 0) die(3);
      break;
    case OutputTo::kPath: {
      int fd = open(run.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) die(4);
      if (fd != 1) close(fd);
      break;
    }
    case OutputTo::kClosed:
      close(1);
      break;
  }
  if (dup2(errPipe[1], 2) < 0) die(5);
  if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) die(6);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  ChildFailed(failPipe, 7);
}

}  // namespace

std::string ProgramPath(const std::string& program) { return std::string(PROGRAM_DIR) + "/" + program; }

ProgramResult RunBuiltProgram(const ProgramRun& run) {
  // A program that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  const std::string path = ProgramPath(run.program);
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2], failPipe[2];
  if (run.inputFrom == InputFrom::kBytes) MakePipe(inPipe);
  if (run.outputTo == OutputTo::kCapture) MakePipe(outPipe);
  MakePipe(errPipe);
  MakePipe(failPipe);

  pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) StartChild(run, path, inPipe, outPipe, errPipe, failPipe[1]);

  for (int fd : {inPipe[0], outPipe[1], errPipe[1], failPipe[1]})
    if (fd >= 0) close(fd);

  ProgramResult result;
  int toChild = inPipe[1];
  if (toChild >= 0) fcntl(toChild, F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  if (toChild >= 0 && run.input.empty()) {
    close(toChild);
    toChild = -1;
  }
  int fromOut = outPipe[0], fromErr = errPipe[0];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeoutSeconds);

  while (fromOut >= 0 || fromErr >= 0 || toChild >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int n = 0;
    if (toChild >= 0) fds[n++] = {toChild, POLLOUT, 0};
    if (fromOut >= 0) fds[n++] = {fromOut, POLLIN, 0};
    if (fromErr >= 0) fds[n++] = {fromErr, POLLIN, 0};
    int ready = poll(fds, n, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == toChild) {
        ssize_t w = write(toChild, run.input.data() + written, run.input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == run.input.size()) {
          close(toChild);  // done, or the program closed its end
          toChild = -1;
        }
      } else {
        int& fd = fds[i].fd == fromOut ? fromOut : fromErr;
        std::string& sink = fds[i].fd == fromOut ? result.out : result.err;
        char buffer[65536];
        ssize_t r = read(fd, buffer, sizeof buffer);
        if (r > 0) {
          sink.append(buffer, static_cast<std::size_t>(r));
        } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
          close(fd);
          fd = -1;
        }
      }
    }
  }
  for (int fd : {toChild, fromOut, fromErr})
    if (fd >= 0) close(fd);

  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  int failure[2] = {0, 0};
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

ProgramResult RunBuiltProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input, const std::string& directory) {
  ProgramRun run;
  run.program = program;
  run.args = args;
  run.input = input;
  run.directory = directory;
  return RunBuiltProgram(run);
}

ScratchDir::ScratchDir(const std::map<std::string, std::string>& files) {
  std::string pattern = (std::filesystem::temp_directory_path() / "progtest-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  path_ = pattern;
  for (const auto& [name, content] : files) AddFile(name, content);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::AddFile(const std::string& name, const std::string& content) {
  std::filesystem::path file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string ScratchDir::AddDirectory(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(dir);
  return dir.string();
}
