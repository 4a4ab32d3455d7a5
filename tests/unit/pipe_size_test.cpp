// Once a run fills an output buffer, standard output's pipe is asked to
// grow, so that a write hands it a whole buffer; a short run asks nothing.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "in_process.h"
#include "output/output.h"
#include "program_bodies.h"
#include "random_data.h"

namespace {

TEST(PipeSize, AskedOnceWhenARunFillsABuffer) {
  struct Case {
    std::size_t inputBytes;
    std::vector<std::pair<int, std::size_t>> asked;
  };
  const Case cases[] = {
      {1, {}},
      {1000, {}},
      // niblo writes ten bytes a byte: three buffers and more.
      {200000, {{kStandardOutput, Output::kPipeBytes}}},
  };
  for (const Case& c : cases) {
    StandardOutput().Discard();
    FakeHost host;
    host.AddFile("DATA.BIN", RandomBytes(c.inputBytes, 3));
    ASSERT_EQ(RunInProcess(host, " DATA.BIN", NibloRun).status, 0);
    EXPECT_EQ(host.widened, c.asked) << c.inputBytes << " bytes in";
  }
}

#ifndef _WIN32
long PipeMaxSize() {
  std::ifstream limit("/proc/sys/fs/pipe-max-size");
  long bytes = 0;
  limit >> bytes;
  return bytes;
}
#endif

// The real host: a pipe grows as far as the system allows; anything else is
// left alone.
TEST(PipeSize, TheRealHostWidensAPipe) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows pipe keeps the size it was made with";
#else
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const long before = fcntl(ends[1], F_GETPIPE_SZ);
  if (before < 0) {
    close(ends[0]);
    close(ends[1]);
    GTEST_SKIP() << "pipe sizes cannot be read here";
  }
  Host host;
  host.WidenPipe(ends[1], Output::kPipeBytes);
  const long after = fcntl(ends[1], F_GETPIPE_SZ);
  if (PipeMaxSize() >= static_cast<long>(Output::kPipeBytes)) {
    EXPECT_GE(after, static_cast<long>(Output::kPipeBytes));
  } else {
    EXPECT_GE(after, before);
  }
  close(ends[0]);
  close(ends[1]);

  // /dev/null is no pipe: nothing happens to it, and nothing fails.
  const int null = open("/dev/null", O_WRONLY);
  ASSERT_GE(null, 0);
  host.WidenPipe(null, Output::kPipeBytes);
  EXPECT_EQ(write(null, "x", 1), 1);
  close(null);
#endif
}

}  // namespace
