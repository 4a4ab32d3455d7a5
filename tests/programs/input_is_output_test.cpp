// Standard output that is the input file: refused before a byte is written,
// however the two came to be the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_data.h"

namespace {

const std::string kInUse = ": standard output is the input file; nothing written";

struct Way {
  const char* what;
  OutputTo to;
  bool throughCon;  // the program reads CON, the shell gives it the file
  bool hardLink;    // the program names a second link to the file
};
const Way kWays[] = {
    {">> FILE", OutputTo::kAppend, false, false},
    {"1<> FILE", OutputTo::kReadWrite, false, false},
    {"> FILE", OutputTo::kPath, false, false},
    {"LINK >> FILE", OutputTo::kAppend, false, true},
    {"CON < FILE >> FILE", OutputTo::kAppend, true, false},
    {"CON < FILE 1<> FILE", OutputTo::kReadWrite, true, false},
};

struct Program {
  const char* name;
  const char* file;  // as the program names it; the link is LINK.BIN beside it
};
const Program kPrograms[] = {
    {"niblo", "G.BIN"}, {"worve", "G.BIN"}, {"worve-shortname", "G.BIN"}, {"spral", "G.BIN"}};

ProgramRun RunOn(const Program& p, const Way& way, const ScratchDir& dir) {
  ProgramRun run;
  run.program = p.name;
  run.directory = dir.Path();
  run.args = {way.throughCon ? "CON" : way.hardLink ? "LINK.BIN" : p.file};
  if (way.throughCon) {
    run.inputFrom = InputFrom::kPath;
    run.inputPath = dir / p.file;
  } else {
    run.inputFrom = InputFrom::kDevNull;
  }
  run.outputTo = way.to;
  run.outputPath = dir / p.file;
  return run;
}

// A small file fits one output buffer; a large one would have been written
// out many times over while it was still being read.
TEST(InputIsOutput, NothingIsWrittenAndStandardErrorSaysWhy) {
  for (std::size_t size : {std::size_t{10}, std::size_t{1'500'000}}) {
    const std::string content = RandomText(size, static_cast<unsigned>(size));
    for (const Program& p : kPrograms) {
      for (const Way& way : kWays) {
        const std::string what = std::string(p.name) + " " + way.what + ", " + std::to_string(size) + " bytes";
        ScratchDir dir({{p.file, content}});
        if (way.hardLink) {
          std::error_code error;
          std::filesystem::create_hard_link(dir / p.file, dir / "LINK.BIN", error);
          ASSERT_FALSE(error) << error.message();
        }
        ProgramResult r = RunBuiltProgram(RunOn(p, way, dir));
        const std::string named = way.throughCon ? "CON" : way.hardLink ? "LINK.BIN" : p.file;
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.err, FailureLine(p.name, "File in use error in file " + named, 1032, kInUse)) << what;
        // `>` has emptied it before the program started; the others leave it whole.
        const std::string left = way.to == OutputTo::kPath ? "" : content;
        EXPECT_TRUE(ReadFile(dir / p.file) == left) << what << ": the file changed";
      }
    }
  }
}

// With standard error in the same file, even the one line would change it.
TEST(InputIsOutput, StandardErrorInTheSameFileGetsNothingEither) {
  const std::string content = "AB\tC\r\n";
  for (const Program& p : kPrograms) {
    ScratchDir dir({{p.file, content}});
    ProgramRun run = RunOn(p, kWays[0], dir);
    run.errorTo = ErrorTo::kStandardOutput;
    ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.status, 1) << p.name;
    EXPECT_TRUE(ReadFile(dir / p.file) == content) << p.name;
  }
}

// Appending to another file, and reading standard input from a file that is
// not standard output, stay as they were.
TEST(InputIsOutput, AnotherFileIsWrittenAsEver) {
  ScratchDir dir({{"G.BIN", "AB\tC\r\n"}, {"OUT.TXT", "kept\r\n"}});
  const ProgramResult piped = RunBuiltProgram("niblo", {"G.BIN"}, "", dir.Path());
  ProgramRun run;
  run.program = "niblo";
  run.args = {"CON"};
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kPath;
  run.inputPath = dir / "G.BIN";
  run.outputTo = OutputTo::kAppend;
  run.outputPath = dir / "OUT.TXT";
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(dir / "OUT.TXT"), "kept\r\n" + piped.out);
}

}  // namespace
