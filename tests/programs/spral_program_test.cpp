// The tab expander run as a user runs it: built binary, real files, real
// standard streams.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "help_box.h"
#include "program_runner.h"
#include "same_bytes.h"

namespace {

const std::string kNoFileNameLine = "Missing, misplaced, or invalid File Specifier\r\n";
const std::string kTabValueLine = "Invalid Tab Value\r\n";
const std::string kTooLong = "Lstring Too Long in Intrinsic Procedure";
// The end of the notice of line feeds, after their count.
const std::string kLineFeedsTail =
    " without a carriage return, the first in line 1: for LF text use sed 's/$/\\r/' FILE | spral CON\n";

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

// Parameters that cannot be used give one line and status 2, told once more
// on standard error with what to do instead, as a failure report is. The
// file they name does not exist: had it been opened, a failure report would
// show.
TEST(SpralProgram, UnusableParametersGiveOneLineAndOpenNothing) {
  const std::string nameFirst =
      "a / starts a switch: the file name comes first (spral FILE /T4), and a file of another folder is read as "
      "spral CON < path";
  const std::string aNumber = "the tab width is a number from 1 to 32767, as in /T4";
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string advice;
  };
  const Case cases[] = {
      {{"/T4", "FILE.TXT"}, kNoFileNameLine, nameFirst},
      {{"/X"}, kNoFileNameLine, nameFirst},
      {{"/FILE.TXT"}, kNoFileNameLine, nameFirst},
      {{"/home/ann/A.TXT"}, kNoFileNameLine, nameFirst},
      {{"NOFILE.TXT", "/T0"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "0"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/Tabc"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/T"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/T", "8"}, kTabValueLine, aNumber},  // /T alone; the 8 is a third parameter
      {{"NOFILE.TXT", "/T32768"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/T-4"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/T-32767"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", "/T8#9"}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", ""}, kTabValueLine, aNumber},
      {{"NOFILE.TXT", std::string(80, '4')}, kTabValueLine, aNumber},  // fits its 80 characters
      // A path: the name is what comes before its first /, the rest a width.
      {{"./hello.c"}, kTabValueLine,
       "a / starts a switch, so './hello.c' is the name '.' and a tab width: name a file of the current folder "
       "alone, or use spral CON < './hello.c'"},
      {{"SUB/A.TXT", "/T4"}, kTabValueLine,
       "a / starts a switch, so 'SUB/A.TXT' is the name 'SUB' and a tab width: name a file of the current folder "
       "alone, or use spral CON < 'SUB/A.TXT'"},
      {{"./a\x1b" "b"}, kTabValueLine,
       "a / starts a switch inside a word: name a file of the current folder alone, or use spral CON < path"},
      // No shell reads 'it's/x' as one word.
      {{"it's/x"}, kTabValueLine,
       "a / starts a switch inside a word: name a file of the current folder alone, or use spral CON < path"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    ProgramResult r = Spral(c.args, dir);
    EXPECT_EQ(r.out, c.out) << shown;
    EXPECT_EQ(r.status, 2) << shown;
    const std::string line = c.out.substr(0, c.out.size() - 2);
    EXPECT_EQ(r.err, AsTheHostSays("spral: " + line + "; " + c.advice + "\n")) << shown;
  }
  // spral /T4 hello.c > out.txt: the line in the file, and at the terminal.
  ProgramRun toFile;
  toFile.program = "spral";
  toFile.args = {"/T4", "hello.c"};
  toFile.directory = dir.Path();
  toFile.outputTo = OutputTo::kPath;
  toFile.outputPath = dir / "out.txt";
  ProgramResult r = RunBuiltProgram(toFile);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kNoFileNameLine);
  EXPECT_EQ(r.err, AsTheHostSays("spral: Missing, misplaced, or invalid File Specifier; " + nameFirst + "\n"));
  // Where standard error is standard output, the line shows once; the
  // advice follows it.
  toFile.errorTo = ErrorTo::kStandardOutput;
  RunBuiltProgram(toFile);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kNoFileNameLine + AsTheHostSays("spral: " + nameFirst + "\n"));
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

// The line on standard error says which rule of short names was broken.
TEST(SpralProgram, NamesThatCannotBeOpenedEndWithTheReport) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
    int code;
    std::string advice = "";  // after the error code on standard error
  };
  const std::string name64(64, 'N');
  const std::string otherNames = ": use CON < path for other names";
  const std::string base = "; a short name's base, before the dot, has 1 to 8 characters" + otherNames;
  const std::string folder = "; short names are read from the current folder only: cd there, or use CON < path";
  const Case cases[] = {
      {{""}, "File name error in file ", 1005, base},
      {{"SUB"}, "File not found error in file SUB", 1004},  // a directory is not found
      {{"SUB\\FILE.TXT"}, "File not found error in file SUB\\FILE.TXT", 1004, folder},
      {{"SUBDIR\\FILE.TXT"}, "File name error in file SUBDIR\\FILE.TXT", 1005, folder},
      {{"TOOLONGNAME.TXT"}, "File name error in file TOOLONGNAME.TXT", 1005, base},
      {{"CMakeLists.txt"}, "File name error in file CMakeLists.txt", 1005, base},
      {{"A.TEXT"}, "File name error in file A.TEXT", 1002,
       "; a short name's extension, after the dot, has up to 3 characters" + otherNames},
      {{"a b"}, "File name error in file a b", 1007, "; a short name holds no blanks" + otherNames},
      {{"a*b"}, "File name error in file a*b", 1007,
       "; a name holds none of \" * + , / ; = ? and no control character" + otherNames},
      {{name64}, "File name error in file " + name64.substr(0, 21), 1007,  // 64 fits the parameter
       "; a short name has at most 21 characters (shown cut there)" + otherNames},
      {{name64 + "N"}, kTooLong, 2151,
       "; a parameter has more than 64 characters, the most taken there: for a longer name use CON < path"},
      {{"TABS.TXT", std::string(81, '4')}, kTooLong, 2151,
       "; a parameter has more than 80 characters, the most taken there: for a longer name use CON < path"},
  };
  ScratchDir dir({{"TABS.TXT", "a\tb\r\n"}});
  dir.AddDirectory("SUB");
  dir.AddFile("SUB/FILE.TXT", "x\r\n");
  for (const Case& c : cases) {
    ProgramResult r = Spral(c.args, dir);
    EXPECT_EQ(r.out, FailureReport(c.message, c.code)) << c.args[0];
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, FailureLine("spral", c.message, c.code, c.advice)) << c.args[0];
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
    bool cut = false;        // its one line is cut, and told on standard error
    bool lineFeed = false;   // it holds one line feed, told there too
    std::string err = "";    // any other line there, as for a POSIX shell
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
      {"further parameters not read", {"/T2", "/T7", "junk"}, "a\tb\r\n", "a b\r\n", false, false,
       "spral: /T7 junk not read; spral expands one file a run, with one tab width: for f in *.TXT; do spral \"$f\" "
       "/T2 > \"$f.OUT\"; done\n"},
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
      {"LF alone is a character", {}, "a\nb\tc\r\n", "a\nb     c\r\n", false, true},
      {"byte 26 ends the data", {}, "ab\x1a\tcd\r\nef\r\n", "ab\r\n", false, false,
       "spral: the text ended at a byte 26 (Ctrl-Z) in line 1, and the 9 bytes after it were not read: to read "
       "past it use tr -d '\\032' < FILE | spral CON\n"},
      {"byte 26 first", {}, "\x1a" "ab\r\n", "", false, false,
       "spral: the text ended at a byte 26 (Ctrl-Z) in line 1, and the 4 bytes after it were not read: to read "
       "past it use tr -d '\\032' < FILE | spral CON\n"},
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
    EXPECT_EQ(r.err, c.cut        ? "spral: 1 line cut at 132 characters or column 250, the first is line 1" + kErrorLineEnd
                     : c.lineFeed ? AsTheHostSays("spral: 1 line feed" + kLineFeedsTail)
                                  : AsTheHostSays(c.err))
        << c.what;
  }
}

// LF text is expanded as it stands, a lone line feed being a character like
// any other; standard error then says how to feed such text in.
TEST(SpralProgram, TellsOfLineFeedsThatEndNoLine) {
  ScratchDir dir({{"LF2.TXT", "a\tb\nccc\td\n"}, {"LF200.TXT", std::string(200, 'x') + "\ny\n"}});
  ProgramResult lf = Spral({"LF2.TXT"}, dir);
  EXPECT_EQ(lf.out, "a       b\nccc   d\n\r\n");
  EXPECT_EQ(lf.status, 0);
  EXPECT_EQ(lf.err, AsTheHostSays("spral: 2 line feeds" + kLineFeedsTail));
  // Longer than a line: cut, and both told in one line.
  ProgramResult cut = Spral({"LF200.TXT"}, dir);
  EXPECT_EQ(cut.out, std::string(132, 'x') + "\r\n");
  EXPECT_EQ(cut.err, AsTheHostSays("spral: 1 line cut at 132 characters or column 250, the first is line 1; 2 line feeds" +
                                    kLineFeedsTail));
  // As the notice says: sed 's/$/\r/' LF2.TXT | spral CON.
  ProgramResult fed = Spral({"CON"}, dir, "a\tb\r\nccc\td\r\n");
  EXPECT_EQ(fed.out, "a       b\r\nccc     d\r\n");
  EXPECT_EQ(fed.err, "");
}

// With both streams on one pipe (2>&1 |), the notice comes after all the
// text it speaks of, also when the output goes out in many writes.
TEST(SpralProgram, NoticeFollowsTheTextOnOnePipe) {
  std::string text, expanded;
  for (int i = 0; i < 80000; ++i) {
    text += "ab\tc\r\n";
    expanded += "ab      c\r\n";
  }
  text += "d\ne\r\n" + std::string(140, 'f') + "\r\n";
  expanded += "d\ne\r\n" + std::string(132, 'f') + "\r\n";
  ScratchDir dir({{"BIG.TXT", text}});
  ProgramRun run;
  run.program = "spral";
  run.args = {"BIG.TXT"};
  run.directory = dir.Path();
  run.errorTo = ErrorTo::kStandardOutput;
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_EQ(r.status, 0);
  ASSERT_GT(expanded.size(), 2 * 384 * 1024u);
  const std::string notice = "spral: 1 line cut at 132 characters or column 250, the first is line 80002; 1 line feed"
                             " without a carriage return, the first in line 80001: for LF text use sed 's/$/\\r/' "
                             "FILE | spral CON\n";
  EXPECT_TRUE(SameBytes(r.out, expanded + AsTheHostSays(notice)));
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
