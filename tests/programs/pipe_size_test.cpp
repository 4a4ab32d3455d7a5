// Into a pipe, a run that fills an output buffer widens the pipe, so that a
// write hands over a whole buffer; a short run leaves the pipe as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "program_runner.h"
#include "random_data.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

struct PipedRun {
  int status = -1;
  std::size_t outSize = 0;
  long pipeBefore = -1;
  long pipeAfter = -1;  // the pipe's size once the program has ended
};

// The built program with standard output into a pipe that this side drains.
PipedRun RunIntoPipe(const std::string& program, const std::string& directory, const std::string& file) {
  PipedRun result;
  int ends[2];
  if (pipe(ends) != 0) return result;
  result.pipeBefore = fcntl(ends[0], F_GETPIPE_SZ);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  const std::string path = ProgramPath(program);
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(file.c_str()), nullptr};
  pid_t child;
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned == 0) {
    char buffer[1 << 16];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) result.outSize += static_cast<std::size_t>(n);
    int status;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.pipeAfter = fcntl(ends[0], F_GETPIPE_SZ);
  }
  close(ends[0]);
  return result;
}

long PipeMaxSize() {
  std::ifstream limit("/proc/sys/fs/pipe-max-size");
  long bytes = 0;
  limit >> bytes;
  return bytes;
}

TEST(PipeSize, ALongRunWidensItsPipe) {
  if (PipeMaxSize() < 1024 * 1024) GTEST_SKIP() << "pipes are kept below 1 MiB here";
  ScratchDir dir({{"DATA.BIN", RandomBytes(100000, 4)}, {"ONE.BIN", "A"}});
  for (const char* program : {"niblo", "worve"}) {
    const PipedRun longRun = RunIntoPipe(program, dir.Path(), "DATA.BIN");
    ASSERT_EQ(longRun.status, 0) << program;
    EXPECT_GT(longRun.outSize, 384u * 1024) << program;
    EXPECT_GE(longRun.pipeAfter, 1024 * 1024) << program;

    const PipedRun shortRun = RunIntoPipe(program, dir.Path(), "ONE.BIN");
    ASSERT_EQ(shortRun.status, 0) << program;
    EXPECT_EQ(shortRun.pipeAfter, shortRun.pipeBefore) << program;
  }
}

}  // namespace
