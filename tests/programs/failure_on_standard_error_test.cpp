// The failure report stays on standard output; standard error tells it once
// more in one line, unless standard error is where standard output goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

const std::string kPrompt = "Enter input file name: ";

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(FailureOnStandardError, ToldOnceWhereverTheTwoGo) {
  const std::string report = FailureReport("File not found error in file MISSING", 1002, 2, 52);
  const std::string line = FailureLine("niblo", "File not found error in file MISSING", 1002);
  ScratchDir dir;
  ProgramRun run;
  run.program = "niblo";
  run.args = {"MISSING"};
  run.directory = dir.Path();

  // niblo MISSING > out.txt: the report in the file, the line where the user looks.
  run.outputTo = OutputTo::kPath;
  run.outputPath = dir / "out.txt";
  ProgramResult toFile = RunBuiltProgram(run);
  EXPECT_EQ(toFile.status, 1);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kNibloBanner + report);
  EXPECT_EQ(toFile.err, line);

  // niblo MISSING > out.txt 2>&1: both in the file, the report once.
  run.errorTo = ErrorTo::kStandardOutput;
  ProgramResult bothToFile = RunBuiltProgram(run);
  EXPECT_EQ(bothToFile.status, 1);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kNibloBanner + report);

  // niblo MISSING 2>&1 | ...: one pipe.
  run.outputTo = OutputTo::kCapture;
  ProgramResult bothToPipe = RunBuiltProgram(run);
  EXPECT_EQ(bothToPipe.out, kNibloBanner + report);

  // At a terminal that shows both.
  run.inputFrom = InputFrom::kTerminal;
  run.outputTo = OutputTo::kTerminal;
  ProgramResult atTerminal = RunBuiltProgram(run);
  EXPECT_FALSE(atTerminal.timedOut);
  EXPECT_EQ(atTerminal.status, 1);
  EXPECT_EQ(Occurrences(atTerminal.echo, "File not found error in file MISSING"), 1u) << atTerminal.echo;

  // Standard output and standard error each a pipe of their own.
  run = ProgramRun{};
  run.program = "niblo";
  run.args = {"MISSING"};
  run.directory = dir.Path();
  ProgramResult apart = RunBuiltProgram(run);
  EXPECT_EQ(apart.out, kNibloBanner + report);
  EXPECT_EQ(apart.err, line);
}

// A name that came as data (standard input not a terminal) is most likely
// data meant to be dumped: the line says how, and shows the bytes escaped.
// Standard output keeps the report byte for byte.
TEST(FailureOnStandardError, NameFromPipedInputGetsAdviceAndEscapes) {
  struct Case {
    const char* program;
    std::string input;
    std::string shownName;  // as standard error shows it
    std::string name;       // as the report holds it
    int code;
  };
  const std::string nine("AB\n\xff\0~\x7f a", 9);
  const Case cases[] = {
      {"niblo", "hello\n", "hello\\x0A", "hello\n", 1007},
      {"niblo", nine, "AB\\x0A\\xFF\\x00~\\x7F a", nine, 1007},
      {"worve", "\x1b[31mred\r\n", "\\x1B[31mred", "\x1b[31mred", 1007},
      {"worve-shortname", "caf\xc3\xa9\r\n", "caf\\xC3\\xA9", "caf\xc3\xa9", 1004},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    ProgramResult r = RunBuiltProgram(c.program, {}, c.input, dir.Path());
    const std::string message = c.code == 1004 ? "File not found error in file " : "File name error in file ";
    EXPECT_EQ(r.status, 1) << c.shownName;
    EXPECT_EQ(r.err, FailureLine(c.program, message + c.shownName, c.code, kNameConAdvice)) << c.shownName;
    EXPECT_NE(r.out.find("? Error: " + message + c.name + "\r\n"), std::string::npos) << c.shownName;
  }
  // The reply ended before any name came: the same advice.
  ProgramResult empty = RunBuiltProgram("niblo", {}, "", dir.Path());
  EXPECT_EQ(empty.err, FailureLine("niblo", "Operation error in file USER", 1103, kNameConAdvice));
  // Standard error where standard output goes: the report once, then the
  // advice alone.
  ProgramRun joined;
  joined.program = "niblo";
  joined.directory = dir.Path();
  joined.input = "hello\n";
  joined.errorTo = ErrorTo::kStandardOutput;
  ProgramResult together = RunBuiltProgram(joined);
  EXPECT_EQ(together.out, kNibloBanner + kPrompt + FailureReport("File name error in file hello\n", 1007, 0, 52) +
                              "niblo: to dump standard input, name CON" + kErrorLineEnd);
  // The same name named by CON is dumped.
  ProgramResult dumped = RunBuiltProgram("niblo", {"CON"}, "hello\n", dir.Path());
  EXPECT_EQ(dumped.status, 0);
  EXPECT_EQ(dumped.err, "");
}

// Typed on the command line, a name's control bytes are still escaped (they
// could steer the terminal), but its other bytes are the user's own.
TEST(FailureOnStandardError, NameFromTheCommandLineIsShownAsTyped) {
  ScratchDir dir;
  ProgramResult r = RunBuiltProgram("niblo", {"caf\xc3\xa9\x1b[2J"}, "", dir.Path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, FailureLine("niblo", "File name error in file caf\xc3\xa9\\x1B[2J", 1007));
  EXPECT_EQ(r.out, kNibloBanner + FailureReport("File name error in file caf\xc3\xa9\x1b[2J", 1007, 0, 52));
  // A name the program could not open after the prompt, typed at a terminal,
  // gets no advice (PromptAtATerminal of each dump); one given on the
  // command line gets none either.
  ProgramResult missing = RunBuiltProgram("niblo", {"MISSING"}, "", dir.Path());
  EXPECT_EQ(missing.err, FailureLine("niblo", "File not found error in file MISSING", 1002));
}

}  // namespace
