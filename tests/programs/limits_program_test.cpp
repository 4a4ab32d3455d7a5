// The programs under a small stack, a large environment and little address
// space: the same output as without the limits, or the failure report,
// never a crash.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"
#include "random_data.h"
#include "sanitized.h"

namespace {

// Runs the dump programs and spral once without limits and again with little stack, a large
// environment or little address space, and compares the two runs. The fixture makes the input
// files once, kCases holds the command lines, and RunLimited turns one of them plus the limits
// into a run whose output comes back as a size and a digest. The last test stands apart: it needs
// no files and checks huge arguments against a fixed failure report. A test first asks whether the
// system can set its limit, and skips if not.
constexpr std::size_t kKiB = 1024;

std::string Sample(const std::string& name) { return ReadFile(std::string(SOURCE_DIR) + "/samples/" + name); }

// The samples, and 20 MB of each kind crossing every block size the readers use.
std::unique_ptr<ScratchDir> MakeFiles() {
  // The fixed seeds give the same files each time, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string binary = RandomBytes(20'000'000, 7);
  std::string text;
  // The last line can start at 19,999,999 bytes at the latest and add 199 characters and CR LF,
  // 20,000,200 in all, so the text never outgrows this room.
  text.reserve(20'000'200);
  while (text.size() < 20'000'000) {
    const std::size_t length = random() % 200;
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned r = random() % 64;
      // Eight of the 64 values give a tab, the other 56 a lower-case letter.
      text += r < 8 ? '\t' : static_cast<char>('a' + r % 26);
    }
    text += "\r\n";
  }
  // REPLY serves as standard input for the prompt cases: one line that names NINE.BIN.
  return std::make_unique<ScratchDir>(ScratchDir::Files{{"TABS.TXT", Sample("TABS.TXT")},
                                                        {"NINE.BIN", Sample("NINE.BIN")},
                                                        {"BIG.BIN", binary},
                                                        {"BIG.TXT", text},
                                                        {"REPLY", "NINE.BIN\r\n"}});
}

class Limits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One test needs the first limit and another the second, so either is reason enough to make
    // the files. With neither, files_ stays null, and a test must skip before it dereferences it.
    if (WhyNoStackLimit().empty() || WhyNoAddressSpaceLimit().empty()) files_ = MakeFiles();
  }
  static void TearDownTestSuite() { files_.reset(); }
  static std::unique_ptr<ScratchDir> files_;
};
std::unique_ptr<ScratchDir> Limits::files_;

struct Case {
  const char* program;
  std::vector<std::string> args;
  const char* input = nullptr;  // a file for standard input; else /dev/null
};
// A case added here must end with status 0 and write something when run without limits, or the
// stack test stops at its ASSERT before it tries any limit.
const Case kCases[] = {
    {"spral", {"TABS.TXT"}},         {"spral", {"TABS.TXT", "/T4"}},  {"spral", {}},
    {"spral", {"BIG.TXT", "/T3"}},   {"niblo", {"NINE.BIN"}},         {"niblo", {"BIG.BIN"}},
    {"worve", {"NINE.BIN"}},         {"worve", {"BIG.BIN"}},          {"worve-shortname", {"NINE.BIN"}},
    {"worve-shortname", {"BIG.BIN"}},
    // The name from the console prompt.
    {"niblo", {}, "REPLY"},          {"worve", {}, "REPLY"},          {"spral", {"CON"}, "BIG.TXT"},
};

std::string Describe(const Case& c) {
  std::string text = c.program;
  for (const std::string& a : c.args) text += " " + a;
  if (c.input) text += std::string(" <") + c.input;
  return text;
}

// A limit of 0 means none, and an empty environment adds no variable. The output is kept as a
// digest because niblo writes about 80 characters for 8 bytes, some 200 MB for BIG.BIN.
ProgramResult RunLimited(const ScratchDir& files, const Case& c, std::size_t stackLimit,
                         const std::string& environment = "", std::size_t addressSpaceLimit = 0) {
  ProgramRun run;
  run.program = c.program;
  run.args = c.args;
  run.directory = files.Path();
  run.inputFrom = c.input ? InputFrom::kPath : InputFrom::kDevNull;
  if (c.input) run.inputPath = files / c.input;
  run.outputTo = OutputTo::kDigest;
  run.stackLimit = stackLimit;
  run.addressSpaceLimit = addressSpaceLimit;
  if (!environment.empty()) run.environment["LARGE"] = environment;
  run.timeoutSeconds = 120;
  return RunBuiltProgram(run);
}

TEST_F(Limits, SmallStackAndLargeEnvironmentChangeNoByte) {
  if (const std::string why = WhyNoStackLimit(); !why.empty()) GTEST_SKIP() << why;
  if (kSanitized) GTEST_SKIP() << "a sanitizer's runtime does not start on so small a stack";
  // Linux with 4 KiB pages takes an environment string of up to 131,072 bytes and puts it on the
  // new program's stack. So 120,000 bytes fit, and leave about 35,000 of the 152 KiB below.
  const std::string environment(120'000, 'e');
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    const ProgramResult plain = RunLimited(*files_, c, 0);
    // Without these two checks, a program that failed alike with and without the limits would
    // pass.
    ASSERT_EQ(plain.status, 0);
    ASSERT_GT(plain.outSize, 0u);
    for (const ProgramResult& limited : {RunLimited(*files_, c, 16 * kKiB), RunLimited(*files_, c, 152 * kKiB, environment)}) {
      EXPECT_EQ(limited.signal, 0);
      EXPECT_EQ(limited.status, 0);
      EXPECT_EQ(limited.outSize, plain.outSize);
      EXPECT_EQ(limited.outDigest, plain.outDigest);
      EXPECT_EQ(limited.err, plain.err);
    }
  }
}

// Too little address space for the output thread's stack: the program's
// own thread writes everything, and not a byte changes.
TEST_F(Limits, NoRoomForTheOutputThreadChangesNoByte) {
  if (const std::string why = WhyNoAddressSpaceLimit(); !why.empty()) GTEST_SKIP() << why;
  if (kSanitized) GTEST_SKIP() << "a sanitizer's runtime reserves more address space than this";
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    const ProgramResult plain = RunLimited(*files_, c, 0);
    // 3670016 bytes are 3.5 MiB. The stack limit stays 0, so the address space is all that differs
    // between the two runs.
    const ProgramResult limited = RunLimited(*files_, c, 0, "", 3670016);
    EXPECT_EQ(limited.signal, 0);
    EXPECT_EQ(limited.status, plain.status);
    EXPECT_EQ(limited.outSize, plain.outSize);
    EXPECT_EQ(limited.outDigest, plain.outDigest);
    EXPECT_EQ(limited.err, plain.err);
  }
}

// Arguments far longer than the command tail holds: the report that the tail
// is too long, without memory to join them.
TEST_F(Limits, HugeArgumentsInLittleAddressSpace) {
  if (const std::string why = WhyNoAddressSpaceLimit(); !why.empty()) GTEST_SKIP() << why;
#ifdef _WIN32
  GTEST_SKIP() << "a Windows command line holds at most 32767 characters";
#endif
  if (kSanitized) GTEST_SKIP() << "a sanitizer's runtime reserves more address space than this";
  const std::string huge(120'000, 'A');
  const std::string report = FailureReport("Lstring Too Long in Intrinsic Procedure", 2151);
  struct Expected {
    const char* program;
    std::string out;
  };
  // spral prints no banner before its report, and only niblo's names the statement it had reached,
  // 45; the 0 before that is the report's status.
  const Expected programs[] = {
      {"spral", report},
      {"worve", kWorveBanner + report},
      {"worve-shortname", kWorveBanner + report},
      {"niblo", kNibloBanner +
                    FailureReport("Lstring Too Long in Intrinsic Procedure", 2151, 0, 45)},
  };
  for (const Expected& e : programs) {
    // One argument is already too long, and eight make 960,000 characters. Both must give the same
    // report, whatever follows the 127th character.
    for (int count : {1, 8}) {
      SCOPED_TRACE(std::string(e.program) + " with " + std::to_string(count) + " arguments");
      ProgramRun run;
      run.program = e.program;
      run.args.assign(static_cast<std::size_t>(count), huge);
      run.inputFrom = InputFrom::kDevNull;
      run.addressSpaceLimit = 3670016;
      ProgramResult r = RunBuiltProgram(run);
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, e.out);
      EXPECT_EQ(r.err, FailureLine(e.program, "Lstring Too Long in Intrinsic Procedure", 2151,
                                   "; the command line has more than 127 characters: type a shorter one, and give a long path as CON < path"));
    }
  }
}

}  // namespace
