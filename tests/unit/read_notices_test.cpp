// The rules behind the lines that say what a run read: what the command
// unit left unread, how a word is typed back for each shell, the notices in
// cmd.exe's words, and what a terminal is spared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "command/command.h"
#include "fake_host.h"
#include "in_process.h"
#include "program_bodies.h"
#include "report/run_program.h"
#include "scratch_dir.h"
#include "text/bounded_string.h"
#include "text/shell_word.h"

namespace {

// A body run under its program's own name, as the built program is.
int RunNamed(FakeHost& host, const std::string& tail, const char* name, Body body) {
  const ProgramInfo program{name, body, [](Output&, const Host::Conventions&) {}};
  return RunInProcess(host, tail, program);
}

TEST(UnreadParameters, WhatTheTailHoldsAfterTheLastParameter) {
  struct Case {
    const char* tail;
    int taken;              // NextParam calls
    const char* unread;     // the rest as typed
    const char* nextWords;  // from the word after the last one taken
  };
  const Case cases[] = {
      {" A B", 1, "B", "B"},
      {" A   B  C  ", 1, "B  C", "B  C"},
      {" A B", 2, "", ""},
      {" A", 5, "", ""},
      {"", 1, "", ""},
      {" A/X B", 1, "/X B", "B"},
      {" A/X/Y", 1, "/X/Y", ""},
      {" /XA/Y \"B C\" D", 1, "/Y \"B C\" D", "\"B C\" D"},
      {" \"A/X\" B", 1, "B", "B"},
      {" A /T4/T8", 2, "/T8", ""},
  };
  for (const Case& c : cases) {
    command::Tail tail(c.tail);
    BoundedString text(80);
    for (int i = 0; i < c.taken; ++i) tail.NextParam(80, text);
    EXPECT_EQ(tail.Unread(false), c.unread) << "[" << c.tail << "]";
    EXPECT_EQ(tail.Unread(true), c.nextWords) << "[" << c.tail << "]";
  }
  command::Tail untouched(" A B");
  EXPECT_EQ(untouched.Unread(false), "");
}

TEST(ShellWord, TypedBackAsEachShellTakesIt) {
  struct Case {
    const char* word;
    const char* posix;
    const char* cmd;
  };
  const Case cases[] = {
      {"notes.txt.bak", "notes.txt.bak", "notes.txt.bak"},
      {"AB:CD.EF", "AB:CD.EF", "AB:CD.EF"},
      {"a&b.txt", "'a&b.txt'", "\"a&b.txt\""},
      {"x y", "'x y'", "\"x y\""},
      {"\\dir\\f", "'\\dir\\f'", "\\dir\\f"},
      {"$HOME", "'$HOME'", "$HOME"},
      {"it's", "", "it's"},
      {"say\"hi\"", "'say\"hi\"'", ""},
      {"caf\xc3\xa9", "", ""},
      {"a\x1b", "", ""},
      {"", "''", "\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShellWord(c.word, false), c.posix) << c.word;
    EXPECT_EQ(ShellWord(c.word, true), c.cmd) << c.word;
  }
}

// The same notices on a host whose shell is cmd.exe: its loop, its quotes,
// its line end.
TEST(ReadNotices, InCommandPromptWords) {
  struct Case {
    const char* program;
    Body body;
    const char* tail;
    const char* err;
  };
  const Case cases[] = {
      {"niblo", NibloRun, " NINE.BIN ODD.BIN",
       "niblo: ODD.BIN not read; niblo dumps one file a run: for %f in (*.BIN) do niblo %f\r\n"},
      {"spral", SpralRun, " T.TXT 4 ODD.BIN",
       "spral: ODD.BIN not read; spral expands one file a run, with one tab width: for %f in (*.TXT) do spral %f "
       "/T4\r\n"},
      {"spral", SpralRun, " a&b.txt.1",
       "spral: expanded the file a&b.txt; a short name ends after its extension, so a&b.txt.1 named a&b.txt: "
       "for the file a&b.txt.1 use CON < \"a&b.txt.1\"\r\n"},
      {"spral", SpralRun, " Z.TXT",
       "spral: the text ended at a byte 26 (Ctrl-Z) in line 1, and the 2 bytes after it were not read: remove "
       "that byte to read past it\r\n"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.conventions = CmdExeConventions();
    host.AddFile("NINE.BIN", "nine");
    host.AddFile("ODD.BIN", "x");
    host.AddFile("T.TXT", "a\tb\r\n");
    host.AddFile("a&b.txt", "a\r\n");
    host.AddFile("Z.TXT", "a\x1a" "bc");
    EXPECT_EQ(RunNamed(host, c.tail, c.program, c.body), 0) << c.tail;
    EXPECT_EQ(host.Err(), c.err) << c.tail;
  }
}

// From a pipe the notice is the same however the reads fall: a byte 26
// that the buffered bytes end at is still followed by more.
TEST(ReadNotices, AByte26InAPipeAtAnyReadSize) {
  const std::string told =
      "test: the text ended at a byte 26 (Ctrl-Z) in line 2, and what followed it was not read: to read past it "
      "use tr -d '\\032' < FILE | spral CON\n";
  struct Case {
    std::string input;
    bool tell;
  };
  const Case cases[] = {{"ab\r\ncd\x1a" "e", true}, {"ab\r\n\x1a\x1a", true}, {"ab\r\ncd\x1a", false}};
  for (const Case& c : cases) {
    for (std::size_t blockSize : {1, 2, 6, 7, 512}) {
      FakeHost host;
      host.SetStandardInput(c.input);
      const RunResult r = RunInProcess(host, " CON", SpralRun, nullptr, blockSize);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, c.tell ? told : "") << c.input.size() << " bytes, block " << blockSize;
    }
  }
}

// Typed at a terminal, a byte 26 is how the input ends: nothing to tell,
// whatever is typed after it.
TEST(ReadNotices, AByte26TypedAtATerminalIsNotTold) {
  for (bool windows : {false, true}) {
    FakeHost host;
    if (windows) host.conventions = CmdExeConventions();
    const std::string end = windows ? "\r\n" : "\n";
    host.SetTerminalInput({"a\tb" + end, "c\x1a" "d" + end, "more" + end});
    const RunResult r = RunInProcess(host, " CON", SpralRun);
    EXPECT_EQ(r.status, 0) << windows;
    EXPECT_EQ(r.out, "a       b\r\nc\r\n") << windows;
    EXPECT_EQ(r.err, "") << windows;
  }
}

// A name's bytes in the failure report are shown escaped only where the
// report lands on a terminal; anywhere else they are kept as they are.
TEST(FailureReportAtATerminal, EscapesTheNameThereOnly) {
  const std::string name = "X\x1b]2;PWNED\x07\x1b[2J\xc3\xa9\xff";
  const std::string shown = "X\\x1B]2;PWNED\\x07\\x1B[2J\xc3\xa9\\xFF";
  for (const ProgramBody* program : kProgramBodies) {
    for (bool terminal : {false, true}) {
      FakeHost host;
      host.SetTerminal(kStandardOutput, terminal);
      const RunResult r = RunInProcess(host, " " + name, program->body, program->location);
      const std::string where = std::string(program->name) + (terminal ? ", terminal" : ", pipe");
      EXPECT_EQ(r.status, 1) << where;
      const std::string message = "? Error: File name error in file ";
      EXPECT_NE(r.out.find(message + (terminal ? shown : name) + "\r\n"), std::string::npos) << where << ": " << r.out;
      if (terminal) {
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << where;
      }
    }
  }
}

// What the host says is left of an open file counts from where the
// descriptor stands, so that CON < FILE after part of it was read counts
// right.
TEST(SystemHostFacts, BytesLeftCountFromThePosition) {
  ScratchDir dir({{"LEFT.TXT", "0123456789"}});
  Host& host = SystemHost();
  const Host::Opening opened = host.OpenForReading(dir / "LEFT.TXT");
  ASSERT_FALSE(opened.refusal);
  EXPECT_EQ(opened.facts.bytesLeft, 10);
  char buffer[3];
  ASSERT_EQ(host.Read(opened.fd, buffer, 3).bytes, 3u);
  EXPECT_EQ(host.FactsOf(opened.fd).bytesLeft, 7);
  EXPECT_EQ(host.FactsOf(dir / "LEFT.TXT").bytesLeft, -1);  // not open: no position
  host.Close(opened.fd);
}

}  // namespace
