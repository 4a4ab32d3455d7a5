/*
 * Checks spral from its smallest step to whole runs in a fake host. The direct tests call the tab
 * expansion, the length calculation and the parameter reading, and compare them with fixed tables
 * or, on random lines, with a separate model. The run tests then pass a command tail and file
 * contents through SpralRun and compare status, output and, for expanded files, the notice on
 * standard error. Each run gets a fresh host, so no file or output carries over between cases.
 */
#include "spral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "command/command.h"
#include "crlf.h"
#include "direct_calls.h"
#include "expansion_calls.h"
#include "expansion_model.h"
#include "fake_host.h"
#include "help_box.h"
#include "in_process.h"
#include "program_bodies.h"
#include "random_data.h"
#include "report_text.h"

namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Tabs(std::size_t n) { return std::string(n, '\t'); }



// -------------------------------------------------------------- ExpandTabs

std::string Expand(std::int16_t width, const std::string& source, std::int16_t limit = spral::kColumnLimit) {
  // The destination starts out filled, so an expansion that appended to it, or returned early
  // without setting it, would leave "stale" in the result.
  BoundedString destination(255);
  destination.Assign("stale");
  spral::ExpandTabs(width, Text(source, 132), destination, limit);
  return destination.Str();
}

// A tab adds blanks up to the next multiple of the width: at width 8 a tab in column 3 adds 6, in
// column 8 it adds 1, and in column 9 a full 8. Near the limit the two kinds of character differ:
// a letter is written up to column 248 only, while a tab's blanks may also fill column 249. With a
// negative width a tab adds nothing.
TEST(ExpandTabs, Lines) {
  struct ExpandCase {
    std::int16_t width;
    std::string source;
    std::string expanded;
  };
  // Thirty tabs of width 8 fill 240 columns, so of these twenty letters only the first eight, in
  // columns 241 to 248, come out.
  const std::string letters20 = "abcdefghijklmnopqrst";
  const ExpandCase cases[] = {
      {8, "", ""},
      {8, "abc", "abc"},
      {8, "a\tb", "a" + Blanks(7) + "b"},
      {8, "\t", Blanks(8)},                  // column 1
      {8, "ab\t|", "ab" + Blanks(6) + "|"},  // column 3
      {8, "abcdefg\t|", "abcdefg |"},        // column 8
      {8, "abcdefgh\t|", "abcdefgh" + Blanks(8) + "|"},  // column 9: a full width
      {8, "\t\ta", Blanks(16) + "a"},
      {4, "\t", Blanks(4)},
      {4, "a\tbcdef\tg", "a   bcdef   g"},
      {3, "ab\tc\t\t", "ab c" + Blanks(2) + Blanks(3)},
      {1, "\t\ta\tb", "  a b"},
      {-4, "a\tb", "ab"},
      {-1, "\t\t", ""},
      {-32768, "x\ty", "xy"},
      {1000, "\tabc", Blanks(249)},
      {32767, "a\tb", "a" + Blanks(248)},
      {249, "\tx", Blanks(249)},
      {248, "\tx", Blanks(248)},  // the x would stand in column 249
      {247, "\tx", Blanks(247) + "x"},
      {8, Tabs(30) + letters20, Blanks(240) + letters20.substr(0, 8)},
      {8, Tabs(31) + "x", Blanks(248)},
      {8, Tabs(40), Blanks(249)},
      {8, Tabs(31) + "\t", Blanks(249)},
      {8, Tabs(29) + std::string(30, 'q'), Blanks(232) + std::string(16, 'q')},  // letters up to column 248
      {8, Tabs(30) + "qqqqqqq\t", Blanks(240) + "qqqqqqq "},   // the tab's blank in column 248
      {8, Tabs(30) + "qqqqqqqq\t", Blanks(240) + "qqqqqqqq "},  // and in column 249, the last
      {8, std::string(132, 'z'), std::string(132, 'z')},
      // Every character but the tab counts one column.
      {8, "\x01\xff\t|", "\x01\xff" + Blanks(6) + "|"},
      {8, "a\nb\tc", "a\nb" + Blanks(5) + "c"},
      {8, std::string("\0\t|", 3), std::string("\0", 1) + Blanks(7) + "|"},
      {8, "\r\t|", "\r" + Blanks(7) + "|"},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(Expand(c.width, c.source), c.expanded) << c.width << " \"" << Shown(c.source) << '"';
    // The fast expansion takes the widths the command line gives.
    if (c.width >= 1) {
      EXPECT_EQ(FastExpansion(c.width, c.source), c.expanded) << "fast, " << c.width << " \"" << Shown(c.source) << '"';
    }
  }
}

TEST(ExpandTabs, WidthZeroAddsNothingForATab) {
  // The command line never gives it; the expansion must still not trap.
  EXPECT_EQ(Expand(0, "ab"), "ab");
  EXPECT_EQ(Expand(0, "a\tb"), "ab");
  // Two tabs and 130 letters make a source of 132 characters; the tabs add no column, so just the
  // letters remain.
  EXPECT_EQ(Expand(0, "\t\t" + std::string(130, 'c')), std::string(130, 'c'));
}

// Each of the 400 lines is expanded at every pairing of 25 widths and 11 limits and must equal the
// model's result.
TEST(ExpandTabs, AgreesWithTheModelOnRandomLines) {
  // The seed is fixed, so a failing line comes up again on the next run.
  std::mt19937 random(20240601);
  // The widths gather where results change: around powers of two, around columns 247 to 250 where
  // a line is cut, and at both ends of the 16-bit range, with zero and negatives among them.
  const std::int16_t widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 64, 100, 247, 248, 249, 250, 1000,
                                 32767, 0, -1, -8, -32768};
  // These go from a negative limit to 256, one more than the 255 characters the destination is
  // made for, so both ends of the limit's handling are reached.
  const std::int16_t limits[] = {-5, 0, 1, 2, 3, 9, 17, 249, 250, 251, 256};
  for (int n = 0; n < 400; ++n) {
    // The remainder by 133 gives lengths from 0 to 132, so empty lines and lines of full length
    // both occur.
    const std::string source = RandomLine(random, random() % 133, n % 3 == 0 ? 2 : 6);
    for (std::int16_t width : widths)
      for (std::int16_t limit : limits)
        ASSERT_EQ(Expand(width, source, limit), ModelExpansion(width, source, limit))
            << "width " << width << ", limit " << limit << ", \"" << Shown(source) << '"';
  }
}

// How long a line's expansion would be with no column limit: the model's
// expansion with a limit no line reaches.
TEST(ExpandedLength, AgreesWithTheModel) {
  std::mt19937 random(16);
  for (std::int16_t width : {std::int16_t{1}, std::int16_t{3}, std::int16_t{8}, std::int16_t{249},
                             std::int16_t{250}, std::int16_t{1000}, std::int16_t{32767}, std::int16_t{-4},
                             std::int16_t{0}}) {
    // At width 32767 the model may build a string of millions of characters for one line, so that
    // width gets 10 lines where the others get 200.
    for (int n = 0; n < (width > 1000 ? 10 : 200); ++n) {
      const std::string line = RandomLine(random, random() % 133, 1 + random() % 6);
      const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
      // The limit passed to the model is 8388608. The longest expansion possible here is 132 tabs
      // of 32767 columns, 4325244 characters, so the limit cuts nothing and the model's size is
      // the true length.
      EXPECT_EQ(spral::ExpandedLength(width, bytes, line.size()), ModelExpansion(width, line, 1 << 23).size())
          << "width " << width << ": " << Shown(line);
    }
  }
}

// ---------------------------------------------------------- ReadParameters

struct ParameterCase {
  // The command tail as it follows the program's name, leading blank included.
  std::string tail;
  // In the table a stop goes with status 2 and a message on the output; a case that goes on has
  // status 0 and prints nothing.
  bool stop;
  int status;
  std::int16_t tabWidth;  // when not stopped
  std::string fileName;   // when not stopped
  std::string out;
};

// The letter after the slash does not matter, the slash itself may be left out, and the first
// width wins: /T4 /T9 gives 4. A number may carry a base before #, with 16 taken when none is
// given, so #10 is 16 and 16#8 is 8. Widths run from 1 to 32767. 70000 has to be refused before it
// is narrowed, since in 16 bits it would wrap to 4464 and look valid.
TEST(ReadParameters, Tails) {
  const std::string invalid = "Invalid Tab Value\r\n";
  const ParameterCase cases[] = {
      {" FILE.TXT", false, 0, 8, "FILE.TXT", ""},
      {"  ", false, 0, 8, "", ""},
      {" FILE.TXT /T4", false, 0, 4, "FILE.TXT", ""},
      {" FILE.TXT 4", false, 0, 4, "FILE.TXT", ""},
      {" FILE.TXT /X4", false, 0, 4, "FILE.TXT", ""},
      {" FILE.TXT/T4", false, 0, 4, "FILE.TXT", ""},
      {" FILE.TXT #10", false, 0, 16, "FILE.TXT", ""},
      {" FILE.TXT /T16#8", false, 0, 8, "FILE.TXT", ""},
      {" FILE.TXT /T1", false, 0, 1, "FILE.TXT", ""},
      {" FILE.TXT /T32767", false, 0, 32767, "FILE.TXT", ""},
      {" FILE.TXT /T4 /T9 more", false, 0, 4, "FILE.TXT", ""},
      {" \"A B\" 2", false, 0, 2, "A B", ""},
      {" /T4 FILE.TXT", true, 2, 8, "", "Missing, misplaced, or invalid File Specifier\r\n"},
      {" /", true, 2, 8, "", "Missing, misplaced, or invalid File Specifier\r\n"},
      {" FILE.TXT /T0", true, 2, 8, "", invalid},
      {" FILE.TXT /T-4", true, 2, 8, "", invalid},
      {" FILE.TXT /Tabc", true, 2, 8, "", invalid},
      {" 12 /Tabc", true, 2, 8, "", invalid},  // not the 12 left from the file name
      {" FILE.TXT /T", true, 2, 8, "", invalid},
      {" FILE.TXT /T 8", true, 2, 8, "", invalid},
      {" FILE.TXT /T32768", true, 2, 8, "", invalid},
      {" FILE.TXT /T70000", true, 2, 8, "", invalid},
      {" FILE.TXT 0#", true, 2, 8, "", invalid},
  };
  for (const ParameterCase& c : cases) {
    FakeHost host;
    // Declared outside the block so that the values can be checked after the run state is gone.
    spral::Parameters parameters;
    {
      RunState run(host, c.tail, {.blockSize = 512});
      spral::ReadParameters(run, parameters);
      // The message has to reach the host before host.Out() is compared below.
      run.output.Flush();
    }
    EXPECT_EQ(parameters.stop, c.stop) << '"' << c.tail << '"';
    EXPECT_EQ(parameters.status, c.status) << '"' << c.tail << '"';
    EXPECT_EQ(host.Out(), c.out) << '"' << c.tail << '"';
    // The width and name in the rows that stop are fillers and are not compared.
    if (!c.stop) {
      EXPECT_EQ(parameters.tabWidth, c.tabWidth) << '"' << c.tail << '"';
      EXPECT_EQ(parameters.fileName.Str(), c.fileName) << '"' << c.tail << '"';
    }
  }
}

// ------------------------------------------------------------------- Run


TEST(SpralRun, AloneShowsTheHelpBox) {
  // A single blank still counts as no parameters. Two blanks do not: they go on as an empty file
  // name and end with error 1005, as FailuresEndWithTheReport expects.
  for (const char* tail : {"", " "}) {
    FakeHost host;
    // The file is there so that a run which wrongly went on to read it could do so and be noticed
    // in the read count.
    host.AddFile("FILE.TXT", "x\r\n");
    RunResult r = RunInProcess(host, tail, SpralRun);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(host.ReadsOn(10), 0) << "no file opened";
    ASSERT_TRUE(r.out.ends_with("\r\n"));
    std::vector<std::string> lines = CrlfLines(r.out);
    // Sixteen fixed lines, four lines of credits, the closing border, and the empty piece that
    // splitting leaves behind the last line end.
    ASSERT_EQ(lines.size(), 22u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(lines[i], kHelpBoxLines[i]) << "line " << i + 1;
    // The wording of the credits is left open. Only their frame is checked, 60 characters with a
    // bar at both ends, and that they differ from the box's second line.
    for (std::size_t i = 16; i < 20; ++i) {
      EXPECT_EQ(lines[i].size(), 60u) << "line " << i + 1;
      EXPECT_EQ(lines[i].front(), '|') << "line " << i + 1;
      EXPECT_EQ(lines[i].back(), '|') << "line " << i + 1;
      EXPECT_NE(lines[i], kHelpBoxLines[1]) << "line " << i + 1 << " holds credits";
    }
    EXPECT_EQ(lines[20], kHelpBoxLines[0]);
    EXPECT_EQ(lines[21], "");
  }
}

// Usage errors end with status 2 and a plain message, unlike the status 1 and report of a failed
// run. The NOPE.TXT case fixes the order: the width is judged before the file is opened, or the
// report of a missing file would appear instead.
TEST(SpralRun, UsageErrorsOpenNothing) {
  struct UsageCase {
    std::string tail;
    std::string out;
  };
  const UsageCase cases[] = {
      {" /T4 FILE.TXT", "Missing, misplaced, or invalid File Specifier\r\n"},
      {" FILE.TXT /T0", "Invalid Tab Value\r\n"},
      {" FILE.TXT /T-4", "Invalid Tab Value\r\n"},
      {" FILE.TXT /Tabc", "Invalid Tab Value\r\n"},
      {" FILE.TXT /T", "Invalid Tab Value\r\n"},
      {" FILE.TXT /T32768", "Invalid Tab Value\r\n"},
      {" NOPE.TXT /T0", "Invalid Tab Value\r\n"},  // opening it would have failed
  };
  for (const UsageCase& c : cases) {
    FakeHost host;
    host.AddFile("FILE.TXT", "a\tb\r\n");
    RunResult r = RunInProcess(host, c.tail, SpralRun);
    EXPECT_EQ(r.status, 2) << c.tail;
    EXPECT_EQ(r.out, c.out) << c.tail;
    EXPECT_EQ(host.ReadsOn(10), 0) << c.tail << ": no file opened";
  }
}

TEST(SpralRun, FailuresEndWithTheReport) {
  struct FailureCase {
    std::string tail;
    std::string message;
    std::string codeLine;
  };
  // The last two cases are one character over what the parameters hold: 65 for a file name and 81
  // for a width text. ParametersAtCapacityAreTaken covers 64 and 80. LONGNAMED has nine characters
  // before the dot, one more than a DOS name allows, so it is a name error and not a missing file.
  const FailureCase cases[] = {
      {"  ", "File name error in file ", "  Error Code 1005"},
      {" \"\"", "File name error in file ", "  Error Code 1005"},
      {" NOPE.TXT", "File not found error in file NOPE.TXT", "  Error Code 1004"},
      {" SUB\\FILE.TXT", "File not found error in file SUB\\FILE.TXT", "  Error Code 1004"},
      {" LONGNAMED.TXT", "File name error in file LONGNAMED.TXT", "  Error Code 1005"},
      {" PRN", "Device name error in file PRN", "  Error Code 1001, Status  0001"},
      {" " + std::string(65, 'F'), "Lstring Too Long in Intrinsic Procedure", "  Error Code 2151"},
      {" FILE.TXT /T" + std::string(81, '1'), "Lstring Too Long in Intrinsic Procedure", "  Error Code 2151"},
  };
  for (const FailureCase& c : cases) {
    FakeHost host;
    host.AddFile("FILE.TXT", "a\tb\r\n");
    RunResult r = RunInProcess(host, c.tail, SpralRun);
    EXPECT_EQ(r.status, 1) << c.tail;
    EXPECT_EQ(r.out, "\r\n? Error: " + c.message + "\r\n" + c.codeLine + "\r\n" + kReportLastLine) << c.tail;
  }
}

TEST(SpralRun, ParametersAtCapacityAreTaken) {
  FakeHost host;
  // A name of 64 characters gets past the parameter reading, so the run fails later with a file
  // name error instead of Lstring Too Long. The report shows only the first 21 characters of the
  // name.
  RunResult r = RunInProcess(host, " " + std::string(64, 'F'), SpralRun);
  EXPECT_EQ(r.out, "\r\n? Error: File name error in file " + std::string(21, 'F') + "\r\n  Error Code 1007\r\n" + kReportLastLine);
  FakeHost other;
  other.AddFile("FFFFFFFF", "a\tb\r\n");
  // Seventy-nine zeros and a 4 make 80 characters with the value 4, so the tab in column 2 adds
  // three blanks.
  r = RunInProcess(other, " FFFFFFFF /T" + std::string(79, '0') + "4", SpralRun);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a   b\r\n") << "a width text of 80 characters";
}

TEST(SpralRun, ExpandsFiles) {
  struct FileCase {
    const char* what;
    std::string tail;
    std::string content;
    std::string out;
    bool cut = false;  // its line is written short, and standard error says so
    std::size_t lineFeeds = 0;  // that standard error tells at the end
    std::size_t after26 = 0;    // bytes behind a byte 26 in the case's first line, told at the end
  };
  // These lengths stand just below, at and just above the 132 characters that are kept of a line.
  const std::string a131 = std::string(131, 'a'), a132 = a131 + "a", a133 = a132 + "a";
  // What is cut from a line is skipped up to its line end, so the next line comes out whole. A
  // lone line feed takes a column: in "a\nb\tc" the tab stands in column 4 and adds five blanks.
  // Line feeds in the part cut off are still counted for the notice. A byte 26 with nothing behind
  // it gives no notice.
  const FileCase cases[] = {
      {"default width", " FILE.TXT", "a\tb\r\n", "a       b\r\n"},
      {"/T4", " FILE.TXT /T4", "\t|\r\n", "    |\r\n"},
      {"bare 4", " FILE.TXT 4", "\t|\r\n", "    |\r\n"},
      {"/X4", " FILE.TXT /X4", "\t|\r\n", "    |\r\n"},
      {"#10", " FILE.TXT #10", "\t|\r\n", Blanks(16) + "|\r\n"},
      {"/T16#8", " FILE.TXT /T16#8", "\t|\r\n", Blanks(8) + "|\r\n"},
      {"/T1000", " FILE.TXT /T1000", "\tabc\r\nx\r\n", Blanks(249) + "\r\nx\r\n", true},
      {"30 tabs, 20 letters", " FILE.TXT", Tabs(30) + "ABCDEFGHIJKLMNOPQRST\r\n", Blanks(240) + "ABCDEFGH\r\n", true},
      {"31 tabs, a letter", " FILE.TXT", Tabs(31) + "Z\r\n", Blanks(248) + "\r\n", true},
      {"40 tabs", " FILE.TXT", Tabs(40) + "\r\n", Blanks(249) + "\r\n", true},
      {"200-character line", " FILE.TXT", a132 + std::string(68, 'b') + "\r\nnext\r\n", a132 + "\r\nnext\r\n", true},
      {"tab past the 132nd character", " FILE.TXT", a132 + "\tb\r\n", a132 + "\r\n", true},
      {"empty lines", " FILE.TXT", "\r\nA\r\n\r\n", "\r\nA\r\n\r\n"},
      {"empty file", " FILE.TXT", "", ""},
      {"last line without line end", " FILE.TXT", "x\r\ny", "x\r\ny\r\n"},
      {"lone LF counts a column", " FILE.TXT", "a\nb\tc\r\n", "a\nb     c\r\n", false, 1},
      {"LF text", " FILE.TXT", "a\tb\nccc\td\n", "a       b\nccc   d\n\r\n", false, 2},
      {"lone CR ends a line", " FILE.TXT", "a\rb\tc", "a\r\nb       c\r\n"},
      {"byte 26 ends the input", " FILE.TXT", "a\tb\r\nc\x1a" "d\r\n", "a       b\r\nc\r\n", false, 0, 3},
      {"byte 26 at a line's start", " FILE.TXT", "a\tb\r\n\x1a" "c\r\n", "a       b\r\n", false, 0, 3},
      {"byte 26 as the last byte", " FILE.TXT", "a\r\n\x1a", "a\r\n"},
      {"bytes 26 behind it", " FILE.TXT", "a\x1a\x1a\x1a", "a\r\n", false, 0, 2},
      {"short name lookup", " a:file.txt /t2", "\tx\r\n", "  x\r\n"},
      {"131 characters", " FILE.TXT", a131 + "\r\n", a131 + "\r\n"},
      {"131 characters, no line end", " FILE.TXT", a131, a131 + "\r\n"},
      {"132 characters are whole", " FILE.TXT", a132 + "\r\n", a132 + "\r\n"},
      {"132 characters, no line end", " FILE.TXT", a132, a132 + "\r\n"},
      {"133 characters", " FILE.TXT", a133 + "\r\n", a132 + "\r\n", true},
      {"133 characters, no line end", " FILE.TXT", a133, a132 + "\r\n", true},
      {"a line feed as character 132", " FILE.TXT", a131 + "\n\r\n", a131 + "\n\r\n", false, 1},
      {"the same, no line end", " FILE.TXT", a131 + "\n", a131 + "\n\r\n", false, 1},
      {"a line feed as character 133", " FILE.TXT", a132 + "\n\r\n", a132 + "\r\n", true, 1},
      {"LF text, the first line feed 133rd", " FILE.TXT", a132 + "\nb\n", a132 + "\r\n", true, 2},
      {"248 columns are whole", " FILE.TXT", Tabs(31) + "\r\n", Blanks(248) + "\r\n"},
      {"a tab that ends in column 249", " FILE.TXT /T249", "\t\r\n", Blanks(249) + "\r\n"},
      {"a tab that would end past it", " FILE.TXT /T250", "\t\r\n", Blanks(249) + "\r\n", true},
      {"another tab behind it", " FILE.TXT /T249", "\t\t\r\n", Blanks(249) + "\r\n", true},
  };
  // The first line always goes the plain way; behind another line, the case
  // takes the fast path when its line is buffered whole.
  for (const FileCase& c : cases) {
    // Each case runs twelve times: with two sets of kernels, as first or second line, and with
    // three block sizes. Blocks of 1 and 3 bytes split lines and CR LF pairs across reads, which
    // must change neither the output nor the notice.
    for (bool fast : {true, false}) {
      for (const std::string before : {"", "first\r\n"}) {
        for (std::size_t blockSize : {1, 3, 512}) {
          FakeHost host;
          host.AddFile("FILE.TXT", before + c.content);
          RunResult r = RunInProcess(host, c.tail, SpralRun, nullptr, {.blockSize = blockSize, .kernels = fast ? &MachineKernels() : &PlainKernels()});
          const std::string where = std::string(c.what) + ", block " + std::to_string(blockSize) +
                                    (fast ? ", fast" : ", plain") + (before.empty() ? ", first line" : ", second line");
          EXPECT_EQ(r.status, 0) << where;
          EXPECT_EQ(r.out, before + c.out) << where;
          // In each case that has a cut or a lone line feed, the first one is in the case's own
          // first line, so one number serves both parts of the notice.
          const std::string line = before.empty() ? "1" : "2";
          std::string notice;
          // The parts come in a fixed order, cut lines, line feeds, then byte 26, joined by "; ".
          if (c.cut) notice = "1 line cut at 132 characters or column 250, the first is line " + line;
          if (c.lineFeeds != 0)
            notice += (notice.empty() ? "" : "; ") + std::to_string(c.lineFeeds) +
                      (c.lineFeeds == 1 ? " line feed" : " line feeds") + " without a carriage return, the first in line " +
                      line + ": for LF text use sed 's/\\r*$/\\r/' FILE | spral CON";
          if (c.after26 != 0)
            notice += std::string(notice.empty() ? "" : "; ") + "the text ended at a byte 26 (Ctrl-Z) in line " +
                      std::to_string(1 + std::count(c.content.begin(), c.content.begin() + c.content.find('\x1a'), '\r') +
                                     !before.empty()) +
                      ", and the " + std::to_string(c.after26) +
                      " bytes after it were not read: to read past it use tr -d '\\032' < FILE | spral CON";
          // The whole of standard error is compared, so a file with nothing to report must leave
          // it empty.
          EXPECT_EQ(r.err, notice.empty() ? "" : "test: " + notice + "\n") << where;
        }
      }
    }
  }
}

TEST(SpralRun, ConsoleReadsStandardInput) {
  for (const char* name : {" CON", " USER", " con", " CON.TXT"}) {
    FakeHost host;
    // The byte 26 ends standard input as it ends a file, so the text behind it must not appear.
    host.SetStandardInput("a\tb\r\n\tc\r\n\x1a" "never\r\n");
    RunResult r = RunInProcess(host, name, SpralRun);
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.out, "a       b\r\n        c\r\n") << name;
  }
}

// Typed lines end in a bare line feed, which here ends the line and does not count as a column as
// it does in a file.
TEST(SpralRun, TypedLinesAreShownAsSoonAsEnterIsPressed) {
  for (const std::string& last : {std::string(""), std::string("\x1a\n")}) {
    WatchingHost host;
    host.SetTerminalInput({"a\tb\n", "\tc\n", last, "never\n"});
    RunResult r = RunInProcess(host, " CON", SpralRun);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a       b\r\n        c\r\n");
    // Three reads: the two lines and the item that ends the input. A fourth would mean the run had
    // gone on to ask for "never".
    ASSERT_EQ(host.outAtRead.size(), 3u);
    // The output is noted at each read, so the entry for the second read shows what was already
    // written while that line was still awaited. Output held back until the end would be missing
    // here.
    EXPECT_EQ(host.outAtRead[1], "a       b\r\n") << "the first line before the second is typed";
    EXPECT_EQ(host.outAtRead[2], "a       b\r\n        c\r\n");
  }
}

}  // namespace
