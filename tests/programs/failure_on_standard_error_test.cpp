// The failure report stays on standard output; standard error tells it once
// more in one line, unless standard error is where standard output goes.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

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
// data meant to be dumped: the line says how, and shows its control bytes
// and what is not UTF-8 escaped. Standard output keeps the report byte for
// byte.
// Windows hands names over in its ANSI code page, 1252 under wine here: its
// characters are shown as they are.
#ifdef _WIN32
constexpr bool kNamesInAnsi = true;
#else
constexpr bool kNamesInAnsi = false;
#endif

TEST(FailureOnStandardError, NameFromPipedInputGetsAdviceAndEscapes) {
  struct Case {
    const char* program;
    std::string input;
    std::string shownName;  // as standard error shows it
    std::string name;       // as the report holds it
    int code;
    std::string shownInAnsi = "";  // on Windows, where it differs: bytes judged by code page 1252
  };
  const std::string nine("AB\n\xff\0~\x7f a", 9);
  const Case cases[] = {
      // A line feed ends the reply: the name is the word before it.
      {"niblo", "hello\n", "hello", "hello", 1002},
      {"niblo", "hello\t\r\n", "hello\\x09", "hello\t", 1007},
      {"niblo", nine, "AB", "AB", 1002},
      {"niblo", std::string("AB\t\xff\0~\x7f a", 9), "AB\\x09\\xFF\\x00~\\x7F a", std::string("AB\t\xff\0~\x7f a", 9), 1007,
       "AB\\x09\xff\\x00~\\x7F a"},
      {"worve", "\x1b[31mred\r\n", "\\x1B[31mred", "\x1b[31mred", 1007},
      {"worve-shortname", "caf\xc3\xa9\r\n", "caf\xc3\xa9", "caf\xc3\xa9", 1004},
  };
  ScratchDir dir;
  for (Case c : cases) {
    if (kNamesInAnsi && !c.shownInAnsi.empty()) c.shownName = c.shownInAnsi;
    ProgramResult r = RunBuiltProgram(c.program, {}, c.input, dir.Path());
    const std::string message = c.code != 1007 ? "File not found error in file " : "File name error in file ";
    EXPECT_EQ(r.status, 1) << c.shownName;
    EXPECT_EQ(r.err, FailureLine(c.program, message + c.shownName, c.code, kNameConAdvice)) << c.shownName;
    EXPECT_NE(r.out.find("? Error: " + message + c.name + "\r\n"), std::string::npos) << c.shownName;
  }
  // The reply ended before any name came: what ended it, and the same advice.
  ProgramResult empty = RunBuiltProgram("niblo", {}, "", dir.Path());
  EXPECT_EQ(empty.err, FailureLine("niblo", "Operation error in file USER", 1103, EndOfInputAdvice("niblo", false)));
  // Standard error where standard output goes: the report once, then the
  // advice alone.
  ProgramRun joined;
  joined.program = "niblo";
  joined.directory = dir.Path();
  joined.input = "hello\n";
  joined.errorTo = ErrorTo::kStandardOutput;
  ProgramResult together = RunBuiltProgram(joined);
  EXPECT_EQ(together.out, kNibloBanner + kPrompt + FailureReport("File not found error in file hello", 1002, 2, 52) +
                              "niblo: to dump standard input, name CON" + kErrorLineEnd);
  // The same name named by CON is dumped.
  ProgramResult dumped = RunBuiltProgram("niblo", {"CON"}, "hello\n", dir.Path());
  EXPECT_EQ(dumped.status, 0);
  EXPECT_EQ(dumped.err, "");
}

// Typed on the command line, a name's control bytes are still escaped (they
// could steer the terminal: ESC, the 8-bit CSI, a right-to-left override),
// but its valid UTF-8 text is the user's own.
TEST(FailureOnStandardError, NameFromTheCommandLineIsShownAsTyped) {
  ScratchDir dir;
  struct Case {
    std::string name, shown;
    int code;
    std::string shownInAnsi = "";  // on Windows, where it differs
  };
  const Case cases[] = {
      {"caf\xc3\xa9\x1b[2J", "caf\xc3\xa9\\x1B[2J", 1007},
      // In 1252 the 8-bit CSI is a quotation mark, and the override's
      // UTF-8 bytes are three letters and signs.
      {"\x9b" "2J", "\\x9B2J", 1002, "\x9b" "2J"},
      {"abc\xe2\x80\xae" "fdp.exe", "abc\\xE2\\x80\\xAEfdp.exe", 1002, "abc\xe2\x80\xae" "fdp.exe"},
  };
  for (Case c : cases) {
    if (kNamesInAnsi && !c.shownInAnsi.empty()) c.shown = c.shownInAnsi;
    const std::string kind = c.code == 1007 ? "File name error in file " : "File not found error in file ";
    ProgramResult r = RunBuiltProgram("niblo", {c.name}, "", dir.Path());
    EXPECT_EQ(r.status, 1) << c.shown;
    // A control byte breaks a rule of the path names: the shell cannot type
    // the name back, so the advice names a path in its place.
    const std::string advice =
        c.code == 1007 ? "; a name holds none of \" * + , / ; = ? and no control character: use niblo CON < path" : "";
    EXPECT_EQ(r.err, FailureLine("niblo", kind + c.shown, c.code, advice)) << c.shown;
    EXPECT_EQ(r.out, kNibloBanner + FailureReport(kind + c.name, c.code, c.code == 1002 ? 2 : 0, 52)) << c.shown;
  }
  // A name the program could not open after the prompt, typed at a terminal,
  // gets no advice (PromptAtATerminal of each dump); one given on the
  // command line gets none either.
  ProgramResult missing = RunBuiltProgram("niblo", {"MISSING"}, "", dir.Path());
  EXPECT_EQ(missing.err, FailureLine("niblo", "File not found error in file MISSING", 1002));
}

}  // namespace

namespace {

// A line on standard error that cannot be written (descriptor 2 closed, a
// full disk, a pipe whose reader has gone) is dropped: the run ends as it
// would have, SIGPIPE from standard error included.
TEST(FailureOnStandardError, AnUnwritableStandardErrorChangesNothing) {
  std::string longLines;
  for (int i = 0; i < 20000; ++i) longLines += std::string(200, static_cast<char>('a' + i % 26)) + "\t|\r\n";
  ScratchDir dir({{"LONG.TXT", longLines}});
  const ProgramResult clean = RunBuiltProgram("spral", {"LONG.TXT"}, "", dir.Path());
  ASSERT_EQ(clean.status, 0);
  ASSERT_NE(clean.err.find("20000 lines cut"), std::string::npos) << clean.err;
  const std::string report = FailureReport("File not found error in file MISSING", 1002, 2, 52);
  struct Way {
    const char* what;
    ErrorTo to;
    const char* path;
  };
  const Way ways[] = {{"2>&-", ErrorTo::kClosed, ""},
                      {"2> /dev/full", ErrorTo::kPath, "/dev/full"},
                      {"2> a pipe whose reader has gone", ErrorTo::kBrokenPipe, ""}};
  for (const Way& way : ways) {
    ProgramRun run;
    run.program = "niblo";
    run.args = {"MISSING"};
    run.directory = dir.Path();
    run.errorTo = way.to;
    run.errorPath = way.path;
    ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.signal, 0) << way.what;
    EXPECT_EQ(r.status, 1) << way.what;
    EXPECT_EQ(r.out, kNibloBanner + report) << way.what;

    // Lines cut: the notice comes after all the output, with status 0.
    run.program = "spral";
    run.args = {"LONG.TXT"};
    r = RunBuiltProgram(run);
    EXPECT_EQ(r.signal, 0) << way.what;
    EXPECT_EQ(r.status, 0) << way.what;
    EXPECT_TRUE(SameBytes(r.out, clean.out)) << way.what;
  }
}

// Standard output into a pipe whose reader has gone: SIGPIPE ends the run
// (status 141 at a shell), as it ends cat; where SIGPIPE is ignored the
// write error is told, and the status is 1.
TEST(FailureOnStandardError, ABrokenOutputPipeWithSigpipeIgnoredIsTold) {
#ifdef _WIN32
  GTEST_SKIP() << "no SIGPIPE on Windows: a reader gone away is Windows' own error there (Win32Host.PipesAreKnownApart)";
#else
  ScratchDir dir({{"DATA.BIN", RandomBytes(300000, 3)}});
  for (const char* program : {"niblo", "worve", "worve-shortname", "spral"}) {
    ProgramRun run;
    run.program = program;
    run.args = {"DATA.BIN"};
    run.directory = dir.Path();
    run.outputTo = OutputTo::kBrokenPipe;
    ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.signal, SIGPIPE) << program;
    EXPECT_EQ(r.err, "") << program;

    run.ignoreBrokenPipe = true;
    r = RunBuiltProgram(run);
    EXPECT_EQ(r.signal, 0) << program;
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_EQ(r.err, std::string(program) + ": cannot write to standard output: Broken pipe\n") << program;

    // Standard error into that pipe too: nothing can be told, the status stays.
    run.errorTo = ErrorTo::kStandardOutput;
    r = RunBuiltProgram(run);
    EXPECT_EQ(r.signal, 0) << program;
    EXPECT_EQ(r.status, 1) << program;
  }
#endif
}

}  // namespace
