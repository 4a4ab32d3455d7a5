// The tab expander run as a user runs it: built binary, real files, real
// standard streams.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "help_box.h"
#include "program_runner.h"

namespace {

const std::string kNoFileNameLine = "Missing, misplaced, or invalid File Specifier\r\n";
const std::string kTabValueLine = "Invalid Tab Value\r\n";
const std::string kTooLong = "Lstring Too Long in Intrinsic Procedure";

ProgramResult Spral(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& input = "") {
  return RunBuiltProgram("spral", args, input, dir.Path());
}

// Alone, and with --help as the only argument.
TEST(SpralProgram, HelpBox) {
  ScratchDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--help"}}) {
    const std::string what = args.empty() ? "alone" : "--help";
    ProgramResult r = Spral(args, dir);
    EXPECT_EQ(r.status, 0) << what;
    EXPECT_EQ(r.err, "") << what;
    // 20 lines and an empty one, every one ended by CR LF.
    ASSERT_EQ(r.out.size(), 20 * 62 + 2u) << what;
    std::vector<std::string> lines = CrlfLines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(lines[i], kHelpBoxLines[i]) << what << ", line " << i + 1;
    for (std::size_t i = 16; i < 19; ++i) EXPECT_EQ(lines[i], kHelpBoxCredits[i - 16]) << what << ", line " << i + 1;
    EXPECT_EQ(lines[19], kHelpBoxLines[0]);
    EXPECT_EQ(lines[20], "");
  }
}

// Parameters that cannot be used give one line and status 2. The file they
// name does not exist: had it been opened, a failure report would show.
TEST(SpralProgram, UnusableParametersGiveOneLineAndOpenNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"/T4", "FILE.TXT"}, kNoFileNameLine},
      {{"/X"}, kNoFileNameLine},
      {{"/FILE.TXT"}, kNoFileNameLine},
      {{"NOFILE.TXT", "/T0"}, kTabValueLine},
      {{"NOFILE.TXT", "0"}, kTabValueLine},
      {{"NOFILE.TXT", "/Tabc"}, kTabValueLine},
      {{"NOFILE.TXT", "/T"}, kTabValueLine},
      {{"NOFILE.TXT", "/T", "8"}, kTabValueLine},  // /T alone; the 8 is a third parameter
      {{"NOFILE.TXT", "/T32768"}, kTabValueLine},
      {{"NOFILE.TXT", "/T-4"}, kTabValueLine},
      {{"NOFILE.TXT", "/T-32767"}, kTabValueLine},
      {{"NOFILE.TXT", "/T8#9"}, kTabValueLine},
      {{"NOFILE.TXT", ""}, kTabValueLine},
      {{"NOFILE.TXT", std::string(80, '4')}, kTabValueLine},  // fits its 80 characters
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    ProgramResult r = Spral(c.args, dir);
    EXPECT_EQ(r.out, c.out) << shown;
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.err, "") << shown;
  }
}

TEST(SpralProgram, MissingFileReportIsAllThereIs) {
  ScratchDir dir;
  ProgramResult r = Spral({"NOFILE.TXT"}, dir);
  EXPECT_EQ(r.out,
            "\r\n"
            "? Error: File not found error in file NOFILE.TXT\r\n"
            "  Error Code 1004\r\n"
            "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, FailureLine("spral", "File not found error in file NOFILE.TXT", 1004));
}

TEST(SpralProgram, NamesThatCannotBeOpenedEndWithTheReport) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
    int code;
  };
  const std::string name64(64, 'N');
  const Case cases[] = {
      {{""}, "File name error in file ", 1005},
      {{"SUB"}, "File not found error in file SUB", 1004},  // a directory is not found
      {{"SUB\\FILE.TXT"}, "File not found error in file SUB\\FILE.TXT", 1004},
      {{"SUBDIR\\FILE.TXT"}, "File name error in file SUBDIR\\FILE.TXT", 1005},
      {{"TOOLONGNAME.TXT"}, "File name error in file TOOLONGNAME.TXT", 1005},
      {{"A.TEXT"}, "File name error in file A.TEXT", 1002},
      {{"a b"}, "File name error in file a b", 1007},
      {{"a*b"}, "File name error in file a*b", 1007},
      {{name64}, "File name error in file " + name64.substr(0, 21), 1007},  // 64 fits the parameter
      {{name64 + "N"}, kTooLong, 2151},
      {{"TABS.TXT", std::string(81, '4')}, kTooLong, 2151},
  };
  ScratchDir dir({{"TABS.TXT", "a\tb\r\n"}});
  dir.AddDirectory("SUB");
  dir.AddFile("SUB/FILE.TXT", "x\r\n");
  for (const Case& c : cases) {
    ProgramResult r = Spral(c.args, dir);
    EXPECT_EQ(r.out, FailureReport(c.message, c.code)) << c.args[0];
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, FailureLine("spral", c.message, c.code)) << c.args[0];
  }
}

// The command tail, less its first blank, holds at most 127 characters.
TEST(SpralProgram, CommandTailOf127CharactersAndNoMore) {
  ScratchDir dir({{"TABS.TXT", "\tx\r\n"}});
  // "TABS.TXT 4 " is 11 characters; the third parameter is never read.
  ProgramResult fits = Spral({"TABS.TXT", "4", std::string(116, 'z')}, dir);
  EXPECT_EQ(fits.out, "    x\r\n");
  EXPECT_EQ(fits.status, 0);
  ProgramResult over = Spral({"TABS.TXT", "4", std::string(117, 'z')}, dir);
  EXPECT_EQ(over.out, FailureReport(kTooLong, 2151));
  EXPECT_EQ(over.status, 1);
}

TEST(SpralProgram, ExpandsTabs) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string file;
    std::string out;
    bool cut = false;  // its one line is cut, and told on standard error
  };
  const std::string blanks249(249, ' ');
  const Case cases[] = {
      {"default width", {}, "a\tb\r\n", "a       b\r\n"},
      {"stops every 8", {}, "\tx\r\nab\tc\r\n1234567\td\r\n12345678\te\r\n",
       "        x\r\nab      c\r\n1234567 d\r\n12345678        e\r\n"},
      {"/T4", {"/T4"}, "\tx\r\nab\tc\r\n", "    x\r\nab  c\r\n"},
      {"bare 4", {"4"}, "\tx\r\n", "    x\r\n"},
      {"/X4", {"/X4"}, "\tx\r\n", "    x\r\n"},
      {"#10 is 16", {"#10"}, "\tx\r\n", std::string(16, ' ') + "x\r\n"},
      {"/T16#8 is 8", {"/T16#8"}, "a\tb\r\n", "a       b\r\n"},
      {"width 1", {"/T1"}, "a\t\tb\r\n", "a  b\r\n"},
      {"further parameters ignored", {"/T2", "/T7", "junk"}, "a\tb\r\n", "a b\r\n"},
      {"width 1000 fills the line", {"/T1000"}, "\tabc\r\n", blanks249 + "\r\n", true},
      {"40 tabs", {}, std::string(40, '\t') + "\r\n", blanks249 + "\r\n", true},
      {"30 tabs and 20 letters", {}, std::string(30, '\t') + std::string(20, 'q') + "\r\n",
       std::string(240, ' ') + std::string(8, 'q') + "\r\n", true},
      {"31 tabs and a letter", {}, std::string(31, '\t') + "q\r\n", std::string(248, ' ') + "\r\n", true},
      {"a long line keeps 132 characters", {}, std::string(132, 'x') + std::string(68, 'y') + "\r\nnext\r\n",
       std::string(132, 'x') + "\r\nnext\r\n", true},
      {"last line without a line end", {}, "one\r\nx\ty", "one\r\nx       y\r\n"},
      {"empty lines", {}, "\r\n\r\nz\r\n", "\r\n\r\nz\r\n"},
      {"empty file", {}, "", ""},
      {"CR alone ends a line", {}, "ab\rcd\r\n", "ab\r\ncd\r\n"},
      {"CR as the last byte", {}, "ab\r", "ab\r\n"},
      {"LF alone is a character", {}, "a\nb\tc\r\n", "a\nb     c\r\n"},
      {"byte 26 ends the data", {}, "ab\x1a\tcd\r\nef\r\n", "ab\r\n"},
      {"byte 26 first", {}, "\x1a" "ab\r\n", ""},
      {"NUL and high bytes count a column", {}, std::string("\0\xe9\t|\r\n", 6),
       std::string("\0\xe9      |\r\n", 11)},
  };
  for (const Case& c : cases) {
    ScratchDir dir({{"TABS.TXT", c.file}});
    std::vector<std::string> args = {"TABS.TXT"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProgramResult r = Spral(args, dir);
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, c.cut ? "spral: 1 line cut at 132 characters or column 250, the first is line 1" + kErrorLineEnd : "")
        << c.what;
  }
}

// A short name is looked up exactly first, then as the single entry that
// differs only in letter case; a drive letter names nothing here.
TEST(SpralProgram, LooksUpShortNamesInAnyLetterCase) {
  struct Case {
    std::map<std::string, std::string> files;
    std::string name;
    std::string out;  // empty: not found
  };
  const Case cases[] = {
      {{{"tabs.txt", "lower\r\n"}}, "TABS.TXT", "lower\r\n"},
      {{{"TABS.TXT", "upper\r\n"}}, "tabs.txt", "upper\r\n"},
      {{{"Tabs.Txt", "mixed\r\n"}}, "tABS.tXT", "mixed\r\n"},
      {{{"tabs.txt", "lower\r\n"}}, "C:TABS.TXT", "lower\r\n"},
      {{{"tabs.txt", "lower\r\n"}, {"TABS.TXT", "upper\r\n"}}, "TABS.TXT", "upper\r\n"},
      {{{"tabs.txt", "lower\r\n"}, {"TABS.TXT", "upper\r\n"}}, "Tabs.txt", ""},  // two candidates
      {{{"README", "noext\r\n"}}, "readme", "noext\r\n"},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    if (c.files.size() > 1) continue;
#endif
    ScratchDir dir(c.files);
    ProgramResult r = Spral({c.name}, dir);
    if (c.out.empty()) {
      EXPECT_EQ(r.out, FailureReport("File not found error in file " + c.name, 1004)) << c.name;
      EXPECT_EQ(r.status, 1) << c.name;
    } else {
      EXPECT_EQ(r.out, c.out) << c.name;
      EXPECT_EQ(r.status, 0) << c.name;
    }
  }
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder holds no two names that differ in letter case alone: those cases were left out";
#endif
}

TEST(SpralProgram, ConsoleNamesReadStandardInput) {
#ifdef _WIN32
  ScratchDir dir;  // Windows makes no file CON.TXT: the name is its console's
#else
  ScratchDir dir({{"CON.TXT", "the disk file\r\n"}});
#endif
  const std::string input = "x\ty\r\nlast\tline";
  const std::string expanded = "x       y\r\nlast    line\r\n";
  for (const char* name : {"CON", "con", "USER", "CON.TXT", "A:CON", "CON:"}) {
    ProgramResult r = Spral({name, "/T8"}, dir, input);
    EXPECT_EQ(r.out, expanded) << name;
    EXPECT_EQ(r.status, 0) << name;
  }
  ProgramResult stopped = Spral({"CON"}, dir, "a\r\n\x1a" "b\r\nc\r\n");
  EXPECT_EQ(stopped.out, "a\r\n");
  ProgramResult empty = Spral({"CON"}, dir, "");
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.status, 0);
}

// Each line read from standard input is written before the next is read,
// so a user sees it at once.
TEST(SpralProgram, ConsoleLineIsShownBeforeTheNextIsRead) {
  ScratchDir dir;
  ProgramRun run;
  run.program = "spral";
  run.args = {"CON"};
  run.directory = dir.Path();
  run.input = "one\tx\r\n";
  run.then = {{"one     x\r\n", "two\r\n"}};
  run.timeoutSeconds = 10;
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_FALSE(r.timedOut) << "the first line was not shown before more input came";
  EXPECT_EQ(r.out, "one     x\r\ntwo\r\n");
  EXPECT_EQ(r.status, 0);
}

// At a terminal a line ends with Enter and Ctrl-D at the start of a line
// ends the input; nothing is written after a typed line.
TEST(SpralProgram, ConsoleAtATerminal) {
  ScratchDir dir;
  ProgramRun run;
  run.program = "spral";
  run.args = {"CON", "/T4"};
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kTerminal;
  run.input = "a\tb\n";
  run.then = {{"a   b\r\n", "\n"}, {"a   b\r\n\r\n", "\x04"}};
  run.timeoutSeconds = 10;
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.out, "a   b\r\n\r\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
