// What a user who types another tool's habits is told on standard error, at
// a POSIX shell and at cmd.exe; standard output and the status stay those
// of the failure or usage line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "in_process.h"
#include "niblo.h"
#include "program_bodies.h"
#include "report/run_program.h"
#include "spral.h"
#include "worve.h"

namespace {

void NoUsage(Output&, const Host::Conventions&) {}

const ProgramInfo kSpral{"spral", SpralRun, NoUsage, nullptr, true};
const ProgramInfo kNiblo{"niblo", NibloRun, NoUsage, &niblo::Location()};
const ProgramInfo kWorve{"worve", WorvePath, NoUsage};
const ProgramInfo kWorveShort{"worve-shortname", WorveShort, NoUsage};

struct Case {
  const ProgramInfo* program;
  std::string tail;
  int status;
  std::string message;  // the failure's or usage line's, as standard error repeats it
  std::string shell;    // the advice at a POSIX shell
  std::string cmd;      // at cmd.exe; empty: the same
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // - for standard input.
      {&kNiblo, " -", 1, "File not found error in file - (error code 1002)",
       "- is not standard input here: name CON, as in niblo CON < FILE", ""},
      {&kSpral, " -", 1, "File not found error in file - (error code 1004)",
       "- is not standard input here: name CON, as in spral CON < FILE", ""},
      {&kWorveShort, " - x", 1, "File not found error in file - (error code 1004)",
       "- is not standard input here: name CON, as in worve-shortname CON < FILE", ""},
      // A tab width as expand takes it, before the name or after it.
      {&kSpral, " -t 4 DOS.TXT", 1, "File not found error in file -t (error code 1004)",
       "the tab width comes after the name, as /T4: spral DOS.TXT /T4", ""},
      {&kSpral, " -T2 DOS.TXT", 2, "Invalid Tab Value",
       "the tab width comes after the name, as /T2: spral DOS.TXT /T2", ""},
      {&kSpral, " --tabs=3 DOS.TXT", 2, "Invalid Tab Value",
       "the tab width comes after the name, as /T3: spral DOS.TXT /T3", ""},
      {&kSpral, " DOS.TXT -t 6", 2, "Invalid Tab Value",
       "the tab width comes after the name, as /T6: spral DOS.TXT /T6", ""},
      {&kSpral, " -t 8 -v DOS.TXT", 1, "File not found error in file -t (error code 1004)",
       "the tab width comes after the name, as /T8: spral DOS.TXT /T8", ""},
      {&kSpral, " DOS.TXT -t", 2, "Invalid Tab Value",
       "the tab width comes after the name, as /T4: spral DOS.TXT /T4", ""},
      // Help asked for as other tools take it.
      {&kNiblo, " -h", 1, "File not found error in file -h (error code 1002)", "for help type niblo --help",
       "for help type niblo /?"},
      {&kNiblo, " -help", 1, "File not found error in file -help (error code 1002)",
       "for help type niblo --help", "for help type niblo /?"},
      {&kNiblo, " /h", 1, "File name error in file  (error code 1007)", "for help type niblo --help",
       "for help type niblo /?"},
      {&kNiblo, " /HELP", 1, "File not found error in file ELP (error code 1002)", "for help type niblo --help",
       "for help type niblo /?"},
      {&kWorve, " /H", 1, "File name error in file  (error code 1007)", "for help type worve --help",
       "for help type worve /?"},
      {&kWorve, " --help x", 1, "File not found error in file --help (error code 1002)",
       "for help type worve --help", "for help type worve /?"},
      {&kSpral, " /h", 2, "Missing, misplaced, or invalid File Specifier", "for help type spral --help",
       "for help type spral /?"},
      {&kSpral, " -H", 1, "File not found error in file -H (error code 1004)", "for help type spral --help",
       "for help type spral /?"},
      {&kWorveShort, " -h", 1, "File not found error in file -h (error code 1004)",
       "for help type worve-shortname --help", "for help type worve-shortname /?"},
      // A path that breaks a rule of the path names.
      {&kNiblo, " \"my file.bin\"", 1, "File name error in file my file.bin (error code 1007)",
       "a name holds no blanks: use niblo CON < 'my file.bin'", "a name holds no blanks: use niblo CON < \"my file.bin\""},
      {&kNiblo, " \"C:\\My Files\\DATA.BIN\"", 1, "File name error in file C:\\My Files\\DATA.BIN (error code 1007)",
       "a name holds no blanks: use niblo CON < '/My Files/DATA.BIN'",
       "a name holds no blanks: use niblo CON < \"C:\\My Files\\DATA.BIN\""},
      {&kWorve, " *.BIN", 1, "File name error in file *.BIN (error code 1007)",
       "a name holds no * or ?: use worve CON < '*.BIN'", "a name holds no * or ?: use worve CON < \"*.BIN\""},
      {&kNiblo, " A?B", 1, "File name error in file A?B (error code 1007)",
       "a name holds no * or ?: use niblo CON < 'A?B'", "a name holds no * or ?: use niblo CON < \"A?B\""},
      {&kNiblo, " A;B", 1, "File name error in file A;B (error code 1007)",
       "a name holds none of \" * + , / ; = ? and no control character: use niblo CON < 'A;B'",
       "a name holds none of \" * + , / ; = ? and no control character: use niblo CON < \"A;B\""},
      // Quoted so that the shell reads the name back as it is.
      {&kNiblo, " \"it's mine\"", 1, "File name error in file it's mine (error code 1007)",
       "a name holds no blanks: use niblo CON < 'it'\\''s mine'",
       "a name holds no blanks: use niblo CON < \"it's mine\""},
      {&kNiblo, " \"caf\xc3\xa9 1.bin\"", 1, "File name error in file caf\xc3\xa9 1.bin (error code 1007)",
       "a name holds no blanks: use niblo CON < 'caf\xc3\xa9 1.bin'",
       "a name holds no blanks: use niblo CON < \"caf\xc3\xa9 1.bin\""},
      // What the line on standard error escapes could not be typed back.
      {&kNiblo, " \"a\tb\"", 1, "File name error in file a\\x09b (error code 1007)",
       "a name holds none of \" * + , / ; = ? and no control character: use niblo CON < path", ""},
      // A line longer than the command tail holds.
      {&kNiblo, " " + std::string(130, 'x'), 1, "Lstring Too Long in Intrinsic Procedure (error code 2151)",
       "the command line has more than 127 characters: type a shorter one, and give a long path as CON < path", ""},
  };
  return cases;
}

std::string Line(const std::string& program, const std::string& text, bool cmd) {
  return program + ": " + text + (cmd ? "\r\n" : "\n");
}

TEST(HabitHints, EachHabitIsToldWhatToTypeInTheShellsWords) {
  for (const bool cmd : {false, true}) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(cmd ? "cmd.exe" : "POSIX") + ": " + c.program->name + c.tail);
      FakeHost host;
      host.conventions.commandPrompt = cmd;
      host.AddFile("DOS.TXT", "a\tb\r\n");
      host.SeparateStandardError();
      EXPECT_EQ(RunInProcess(host, c.tail, *c.program), c.status);
      const std::string advice = cmd && !c.cmd.empty() ? c.cmd : c.shell;
      EXPECT_EQ(host.Err(), Line(c.program->name, c.message + "; " + advice, cmd));
      // Standard output is the failure's own, told without any of it.
      EXPECT_EQ(host.Out().find(advice), std::string::npos) << host.Out();
    }
  }
}

// Where standard error shows what standard output does, the hint alone
// follows the report.
TEST(HabitHints, AtTheTerminalOfTheReportTheHintComesAlone) {
  FakeHost host;
  EXPECT_EQ(RunInProcess(host, " -h", kNiblo), 1);
  EXPECT_EQ(host.Err(), "niblo: for help type niblo --help\n");
}

// Names and words that are no habit get what they got before: a file named
// - is read, and a word that is no width keeps the width's own advice.
TEST(HabitHints, WhatIsNoHabitKeepsItsOwnAdvice) {
  struct Plain {
    const ProgramInfo* program;
    std::string tail;
    int status;
    std::string err;
  };
  const Plain cases[] = {
      {&kNiblo, " -", 0, ""},
      {&kSpral, " -", 0, ""},
      {&kNiblo, " -x", 1, "niblo: File not found error in file -x (error code 1002)\n"},
      {&kNiblo, " -hx", 1, "niblo: File not found error in file -hx (error code 1002)\n"},
      {&kSpral, " DOS.TXT x", 2,
       "spral: Invalid Tab Value; the tab width is a number from 1 to 32767, as in /T4\n"},
      {&kSpral, " DOS.TXT -tx", 2,
       "spral: Invalid Tab Value; the tab width is a number from 1 to 32767, as in /T4\n"},
      {&kSpral, " \"a b\"", 1,
       "spral: File name error in file a b (error code 1007); a short name holds no blanks: use CON < path for "
       "other names\n"},
      // On a POSIX shell /? is a switch like another; at cmd.exe it is help.
      {&kNiblo, " /x", 1,
       "niblo: File name error in file  (error code 1007); a / starts a switch, so /x named no file: write '\\x', "
       "or use CON < /x\n"},
  };
  for (const Plain& c : cases) {
    SCOPED_TRACE(std::string(c.program->name) + c.tail);
    FakeHost host;
    host.AddFile("-", "a\tb\r\n");
    host.AddFile("DOS.TXT", "a\tb\r\n");
    host.SeparateStandardError();
    EXPECT_EQ(RunInProcess(host, c.tail, *c.program), c.status);
    EXPECT_EQ(host.Err(), c.err);
  }
}

// Asked for a name, a dump that finds the end of its input says what ended
// it: Ctrl-D (Ctrl-Z at cmd.exe) at a terminal, or an empty pipe or file.
TEST(HabitHints, TheEndOfInputAtThePromptIsNamed) {
  struct End {
    bool cmd;
    bool terminal;
    std::string said;
  };
  const End cases[] = {
      {false, true, "Ctrl-D ended the input before a name was typed: type a name and Enter, or "},
      {true, true, "Ctrl-Z ended the input before a name was typed: type a name and Enter, or "},
      {false, false, "standard input ended before a name came (an empty pipe or file): "},
      {true, false, "standard input ended before a name came (an empty pipe or file): "},
  };
  for (const ProgramInfo* program : {&kNiblo, &kWorve, &kWorveShort}) {
    for (const End& c : cases) {
      SCOPED_TRACE(std::string(program->name) + (c.cmd ? " at cmd.exe" : "") + (c.terminal ? ", a terminal" : ""));
      FakeHost host;
      host.conventions.commandPrompt = c.cmd;
      if (c.terminal) {
        host.SetTerminalInput({""});
      } else {
        host.SetStandardInput("");
        host.SetTerminal(kStandardInput, false);
        host.SetIdentity(kStandardInput, {Host::FileType::Pipe, 0, 7});
      }
      EXPECT_EQ(RunInProcess(host, "", *program), 1);
      EXPECT_NE(host.Out().find("Operation error in file USER"), std::string::npos) << host.Out();
      const std::string name = program->name;
      EXPECT_EQ(host.Err(), Line(name, c.said + "name CON to dump standard input, as in " + name + " CON < FILE", c.cmd));
    }
  }
}


// A folder and a refused permission are both "Protected file error" (1005)
// in the report; the line on standard error says which, after the code.
TEST(HabitHints, AFolderIsNamedAsSuch) {
  for (const bool cmd : {false, true}) {
    for (const ProgramInfo* program : {&kNiblo, &kWorve}) {
      SCOPED_TRACE(std::string(program->name) + (cmd ? " at cmd.exe" : ""));
      FakeHost host;
      host.conventions.commandPrompt = cmd;
      host.AddDirectory("SUB");
      host.SeparateStandardError();
      EXPECT_EQ(RunInProcess(host, " SUB", *program), 1);
      EXPECT_NE(host.Out().find("? Error: Protected file error in file SUB\r\n  Error Code 1005, Status  0005\r\n"),
                std::string::npos)
          << host.Out();
      EXPECT_EQ(host.Err(), Line(program->name,
                                 std::string("Protected file error in file SUB (error code 1005): it is a ") +
                                     (cmd ? "folder" : "directory"),
                                 cmd));
    }
  }
}


// A name typed at the prompt in double quotes, as a path with a blank is
// written at cmd.exe: the hint names the path without them.
TEST(HabitHints, AQuotedReplyIsNamedWithoutItsQuotes) {
  for (const bool cmd : {false, true}) {
    SCOPED_TRACE(cmd ? "cmd.exe" : "POSIX");
    FakeHost host;
    host.conventions.commandPrompt = host.conventions.typedLinesEndInCrLf = cmd;
    host.SetTerminalInput({cmd ? "\"\\My Files\\X.BIN\"\r\n" : "\"\\My Files\\X.BIN\"\n"});
    host.SeparateStandardError();
    EXPECT_EQ(RunInProcess(host, "", kNiblo), 1);
    EXPECT_EQ(host.Err(), Line("niblo",
                               "File name error in file \"\\My Files\\X.BIN\" (error code 1007); a name holds no blanks: "
                               "use niblo CON < " +
                                   std::string(cmd ? "\"\\My Files\\X.BIN\"" : "'/My Files/X.BIN'"),
                               cmd));
  }
}

}  // namespace
