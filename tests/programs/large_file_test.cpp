// Files a 32-bit build meets only with 64-bit offsets, inode numbers and
// times: one of more than 4 GiB, and one dated after 2038. Without them it
// cannot open the first, and the letter-case lookup, which asks the type of
// every entry, fails in any folder that holds either (stat gives EOVERFLOW).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"
#include "same_bytes.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace {

#ifdef _WIN32
constexpr const char* kPosixOnly = "the files are made with truncate and touch, and a dump ends by SIGPIPE";
#else

constexpr std::uint64_t kHugeSize = (std::uint64_t{1} << 32) + 4096 + 3;
// The start of the huge file: text up to a byte 26, so that spral reads one
// block, then bytes of every value for the dumps; the rest is a hole.
const std::string kHugeStart = [] {
  std::string start("A\tB\r\nCD\x1a" "EF", 10);
  for (int i = 0; i < 512; ++i) start += static_cast<char>(i * 37 + 11);
  return start;
}();
constexpr std::size_t kOutputKept = 64 * 1024;

// The tools of the machine that runs the tests, not through the programs'
// emulator, so that the files are made whatever this build's own offsets are.
void RunTool(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid;
  ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0) << words[0];
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_EQ(status, 0) << words[0] << " " << words.back() << ": the wait status";
}

// HUGE.DAT: kHugeStart, then a hole up to kHugeSize.
void AddHugeFile(ScratchDir& dir) {
  RunTool({"truncate", "-s", std::to_string(kHugeSize), dir.AddFile("HUGE.DAT", kHugeStart)});
}

// FUTURE.TXT, last written in 2040.
void AddFutureFile(ScratchDir& dir) {
  RunTool({"touch", "-d", "@2208988800", dir.AddFile("FUTURE.TXT", "x\ty\r\n")});
}

std::string NotFound(const std::string& name) {
  return FailureReport("File not found error in file " + name, 1004);
}

#endif

TEST(LargeFile, NameLookupInAFolderHoldingOne) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixOnly;
#else
  struct Case {
    const char* folder;
    void (*add)(ScratchDir&);
    std::string program, name, out;
  };
  const Case cases[] = {
      {"huge file", AddHugeFile, "spral", "MISSING.TXT", NotFound("MISSING.TXT")},
      {"huge file", AddHugeFile, "worve-shortname", "MISSING.BIN", kWorveBanner + NotFound("MISSING.BIN")},
      {"huge file", AddHugeFile, "spral", "huge.dat", "A       B\r\nCD\r\n"},
      {"2040 file", AddFutureFile, "spral", "MISSING.TXT", NotFound("MISSING.TXT")},
      {"2040 file", AddFutureFile, "worve-shortname", "MISSING.BIN", kWorveBanner + NotFound("MISSING.BIN")},
      {"2040 file", AddFutureFile, "spral", "future.txt", "x       y\r\n"},
      {"2040 file", AddFutureFile, "worve-shortname", "FUTURE.TXT",
       kWorveBanner + "\r\n    0|  .  2424  .  3449  .    10  \r\n\r\n"},
  };
  for (const Case& c : cases) {
    const std::string what = c.program + " " + c.name + " beside a " + c.folder;
    ScratchDir dir;
    c.add(dir);
    ProgramResult r = RunBuiltProgram(c.program, {c.name}, "", dir.Path());
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.status, c.out.find("Error Code") == std::string::npos ? 0 : 1) << what;
  }
#endif
}

TEST(LargeFile, ExpandsItsStart) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixOnly;
#else
  ScratchDir dir;
  AddHugeFile(dir);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"HUGE.DAT"}, {"huge.dat", "/T4"}}) {
    ProgramResult r = RunBuiltProgram("spral", args, "", dir.Path());
    EXPECT_EQ(r.out, args.size() == 1 ? "A       B\r\nCD\r\n" : "A   B\r\nCD\r\n") << args[0];
    EXPECT_EQ(r.status, 0) << args[0];
    // The byte 26 that ends the text stands before the hole: the rest of
    // the 4 GiB was not read, and is counted.
    const std::uint64_t after = kHugeSize - kHugeStart.find('\x1a') - 1;
    EXPECT_EQ(r.err, "spral: the text ended at a byte 26 (Ctrl-Z) in line 2, and the " + std::to_string(after) +
                         " bytes after it were not read: to read past it use tr -d '\\032' < FILE | spral CON\n")
        << args[0];
  }
#endif
}

// The start of each dump is that of a small file with the same start, and
// the dump is still going when the test stops reading it.
TEST(LargeFile, DumpsItsStart) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixOnly;
#else
  ScratchDir dir;
  AddHugeFile(dir);
  dir.AddFile("SMALL.DAT", kHugeStart + std::string(16 * 1024, '\0'));
  const struct {
    std::string program, name, banner, firstLine;
  } cases[] = {
      {"niblo", "HUGE.DAT", kNibloBanner,
       "    0 :0000|   A 65:41 .  9:09 B 66:42 . 13:0D . 10:0A C 67:43 D 68:44 . 26:1A"},
      {"worve", "HUGE.DAT", kWorveBanner, "    0|  .  2369  .  3394  . 17162  .  6724  . 17989  "},
      {"worve-shortname", "huge.dat", kWorveBanner, "    0|  .  2369  .  3394  . 17162  .  6724  . 17989  "},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    run.program = c.program;
    run.args = {c.name};
    run.directory = dir.Path();
    run.outputKept = kOutputKept;
    ProgramResult huge = RunBuiltProgram(run);
    run.args = {"SMALL.DAT"};
    run.outputKept = 0;
    ProgramResult small = RunBuiltProgram(run);
    ASSERT_EQ(small.status, 0) << c.program;
    ASSERT_GT(small.out.size(), kOutputKept) << c.program;
    EXPECT_EQ(huge.out.size(), kOutputKept) << c.program;
    EXPECT_TRUE(SameBytes(huge.out, small.out.substr(0, kOutputKept))) << c.program << " " << c.name;
    EXPECT_EQ(huge.out.substr(0, c.banner.size() + 2 + c.firstLine.size()), c.banner + "\r\n" + c.firstLine)
        << c.program;
    EXPECT_EQ(huge.signal, SIGPIPE) << c.program << " ended with status " << huge.status << ": " << huge.err;
  }
#endif
}

}  // namespace
