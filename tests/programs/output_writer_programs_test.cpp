// The built programs with more output than one buffer holds, to a file that
// the kernel stops taking partway (a file size limit: a short write, then
// EFBIG) and through a pipe.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <iterator>
#include <string>

#include "output/output.h"
#include "program_runner.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

constexpr std::size_t kBuffer = Output::kCapacity;

std::string Lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "\tword\t" + std::to_string(i) + "\t\tx\r\n";
  return text;
}

#ifndef _WIN32
// Files this process and its children write may grow to `bytes`, for the
// life of the object; SIGXFSZ is ignored so that the write fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    previous_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};
#endif

struct Case {
  const char* program;
  const char* file;
};
const Case kCases[] = {
    {"niblo", "DATA.BIN"}, {"worve", "DATA.BIN"}, {"worve-shortname", "DATA.BIN"}, {"spral", "TEXT.TXT"}};

TEST(OutputWriterPrograms, FileThatStopsTakingOutputKeepsExactlyWhatGotThrough) {
  ScratchDir dir({{"DATA.BIN", RandomBytes(3 * kBuffer / 4, 5)}, {"TEXT.TXT", Lines(3 * kBuffer / 20)}});
  const std::string outPath = dir / "OUT.TMP";
  for (const Case& c : kCases) {
    ProgramResult whole = RunBuiltProgram(c.program, {c.file}, "", dir.Path());
    ASSERT_EQ(whole.status, 0) << c.program;
    ASSERT_GT(whole.out.size(), 3 * kBuffer) << c.program;

    // Through a pipe and into a file the output is the same.
    ProgramRun run;
    run.program = c.program;
    run.args = {c.file};
    run.directory = dir.Path();
    run.outputTo = OutputTo::kPath;
    run.outputPath = outPath;
    ProgramResult toFile = RunBuiltProgram(run);
    EXPECT_EQ(toFile.status, 0) << c.program;
    EXPECT_TRUE(SameBytes(ReadFile(outPath), whole.out)) << c.program;
#ifndef _WIN32

    // At once, within the first buffer, at its end, in a later one, just
    // before the end.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1000}, kBuffer, 2 * kBuffer + 4321,
                              whole.out.size() - 1}) {
      SCOPED_TRACE(std::string(c.program) + ", the file takes " + std::to_string(limit) + " bytes");
      ProgramResult r;
      {
        FileSizeLimit fsize(limit);
        r = RunBuiltProgram(run);
      }
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, std::string(c.program) + ": cannot write to standard output: File too large" + kErrorLineEnd);
      const std::string got = ReadFile(outPath);
      EXPECT_EQ(got.size(), limit);
      EXPECT_TRUE(SameBytes(got, whole.out.substr(0, limit)));
    }
#endif
  }
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit: only the whole output to a file was tried";
#endif
}

}  // namespace
