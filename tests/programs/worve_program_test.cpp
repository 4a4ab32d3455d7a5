// The integer dump, both builds, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

// This message names no file, unlike the others in the table below, and both builds give it with
// code 2151.
const std::string kTooLong = "Lstring Too Long in Intrinsic Procedure";

// Exact match: any other parameter counts as the short-name build, so a third program added to the
// suite would silently get that build's expectations.
bool IsPathBuild(const std::string& program) { return program == "worve"; }

// The parameter is the program to run, so a TEST_P body runs once for each build and takes
// differing expectations through Pick.
class WorveProgram : public testing::TestWithParam<std::string> {
 protected:
  ProgramResult Worve(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& input = "") {
    return RunBuiltProgram(GetParam(), args, input, dir.Path());
  }
  // Of the two, what this build is expected to give.
  template <typename T>
  const T& Pick(const T& pathBuild, const T& shortBuild) const {
    // Returns a reference to one of its arguments. A result picked from temporaries must be used
    // or copied within the same expression; a reference may be kept when the arguments outlive it,
    // as table fields do. String literals of different lengths need Pick<std::string>, since both
    // arguments must have one type.
    return IsPathBuild(GetParam()) ? pathBuild : shortBuild;
  }
};

// A full line is 80 characters; the labels count items modulo 65536 as
// signed 16-bit numbers.
TEST_P(WorveProgram, LabelsWrapAt32768And65536) {
  std::string file;
  const std::size_t items = 65536 + 8 + 1;
  // Item i holds i modulo 65536, low byte first, so values and labels can be checked against the
  // same number: item 32768 is the bytes 00 80 and reads -32768. The 65545 items go 9 past the
  // wrap, which leaves a last line of a single item.
  for (std::size_t i = 0; i < items; ++i) {
    file += static_cast<char>(i & 0xFF);
    file += static_cast<char>((i >> 8) & 0xFF);
  }
  ScratchDir dir({{"BIG.BIN", file}});
  ProgramResult r = Worve({"BIG.BIN"}, dir);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = CrlfLines(r.out);
  // banner, empty line, 8194 item lines with an empty line before the first, empty line
  ASSERT_EQ(lines.size(), 3 + 8194 + 1u);
  // Takes an item number that is a multiple of 8. Item 65544 is at index 3 + 8193 = 8196, the last
  // item line; the size assertion above keeps this in bounds.
  auto line = [&](std::size_t firstItem) { return lines[3 + firstItem / 8]; };
  EXPECT_EQ(line(0).substr(0, 17), "    0|  .     0  ");
  EXPECT_EQ(line(32760), "32760|  . 32760  . 32761  . 32762  . 32763  . 32764  . 32765  . 32766  . 32767  ");
  EXPECT_EQ(line(32768).substr(0, 27), "-32768|  .-32768  .-32767  ");
  EXPECT_EQ(line(32768).size(), 81u);
  EXPECT_EQ(line(40000).substr(0, 9), "-25536|  ");
  EXPECT_EQ(line(65528), "   -8|  .    -8  .    -7  .    -6  .    -5  .    -4  .    -3  .    -2  .    -1  ");
  EXPECT_EQ(line(65536), "    0|  .     0  .     1  .     2  .     3  .     4  .     5  .     6  .     7  ");
  EXPECT_EQ(line(65544), "    8|  .     8  ");
  for (std::size_t first = 0; first < 65536; first += 8) {
    // A label has 5 columns and widens for a sixth character, while an item's value field already
    // has room for six. So -10000 (item 55536) makes 81 characters, and -9992 (item 55544) is back
    // to 80.
    const std::size_t expected = static_cast<std::int16_t>(first) <= -10000 ? 81 : 80;
    ASSERT_EQ(line(first).size(), expected) << "line of item " << first;
  }
}

TEST_P(WorveProgram, NamesTheFileFromTheFirstParameter) {
  // The explicit length keeps the zero byte, which a plain literal would lose. OTHER holds a
  // different letter, so opening the wrong file would show 66 instead of 65.
  ScratchDir dir({{"DATA", std::string("A\0", 2)}, {"OTHER", std::string("B\0", 2)}});
  const std::string dumpA = kWorveBanner + "\r\n    0|  A    65  \r\n\r\n";
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"DATA"}, {"/XDATA"}, {"/xDATA"}, {"DATA", "OTHER"}, {"DATA/OTHER"}}) {
    ProgramResult r = Worve(args, dir);
    EXPECT_EQ(r.out, dumpA) << args[0];
    EXPECT_EQ(r.status, 0) << args[0];
  }
}

TEST_P(WorveProgram, NamesThatCannotBeOpened) {
  struct Expected {
    std::string message;
    int code;
    // The Status field of the report, not the exit status. 0 stands for a report without that
    // field, as for NOFILE in the short-name build.
    int status;
    std::string advice = "";  // on standard error, after the error code
  };
  struct Case {
    std::string name;
    Expected pathBuild, shortBuild;
  };
  // Exactly at the 64-character limit: one more is refused by both builds as too long, while this
  // length reaches the path build's file lookup and the short-name build's 21-character rule.
  const std::string name64(64, 'n');
  const std::string otherNames = ": use CON < path for other names";
  const Case cases[] = {
      {"/X", {"File name error in file ", 1007, 0, "; a / starts a switch, so /X named no file: write '\\X', or use CON < /X"},
       {"File name error in file ", 1005, 0,
        "; a / starts a switch, so /X named no file, and short names are read from the current folder only: use "
        "CON < /X"}},
      {"NOFILE", {"File not found error in file NOFILE", 1002, 2}, {"File not found error in file NOFILE", 1004, 0}},
      {"SUB", {"Protected file error in file SUB", 1005, 5, kFolderDetail}, {"File not found error in file SUB", 1004, 0}},
      {"NODIR\\F", {"File not found error in file NODIR\\F", 1003, 3},
       {"File not found error in file NODIR\\F", 1004, 0,
        "; short names are read from the current folder only: cd there, or use CON < path"}},
      {"a b", {"File name error in file a b", 1007, 0, "; a name holds no blanks: use worve CON < 'a b'"},
       {"File name error in file a b", 1007, 0, "; a short name holds no blanks" + otherNames}},
      {"a?b", {"File name error in file a?b", 1007, 0, "; a name holds no * or ?: use worve CON < 'a?b'"},
       {"File name error in file a?b", 1007, 0,
        "; a name holds none of \" * + , / ; = ? and no control character" + otherNames}},
      {"LPT1", {"Device name error in file LPT1", 1001, 1}, {"Device name error in file LPT1", 1001, 1}},
      {name64 + "n", {kTooLong, 2151, 0, TooLongNameAdvice(GetParam(), name64 + "n", 64)},
       {kTooLong, 2151, 0, TooLongNameAdvice(GetParam(), name64 + "n", 64)}},
      {name64, {"File not found error in file " + name64, 1002, 2},
       {"File name error in file " + name64.substr(0, 21), 1007, 0,
        "; a short name has at most 21 characters (shown cut there)" + otherNames}},
      {"LONGNAME9.TXT", {"File not found error in file LONGNAME9.TXT", 1002, 2},
       {"File name error in file LONGNAME9.TXT", 1005, 0,
        "; a short name's base, before the dot, has 1 to 8 characters" + otherNames}},
      {"A.JSON", {"File not found error in file A.JSON", 1002, 2},
       {"File name error in file A.JSON", 1002, 0,
        "; a short name's extension, after the dot, has up to 3 characters" + otherNames}},
  };
  // Holds nothing but the folder SUB, so the well-formed names in the table fail because they are
  // missing, and SUB because it is a folder.
  ScratchDir dir;
  dir.AddDirectory("SUB");
  for (const Case& c : cases) {
    const Expected& e = Pick(c.pathBuild, c.shortBuild);
    ProgramResult r = Worve({c.name}, dir);
    EXPECT_EQ(r.out, kWorveBanner + FailureReport(e.message, e.code, e.status)) << c.name;
    // The exit status is 1 whatever the report's Status field says: SUB has 5 there in the path
    // build and still exits with 1.
    EXPECT_EQ(r.status, 1) << c.name;
    // The advice is expected on standard error alone; the report on standard output is compared
    // whole and has none.
    EXPECT_EQ(r.err, AsTheHostSays(FailureLine(GetParam(), e.message, e.code, e.advice))) << c.name;
  }
}

TEST_P(WorveProgram, FailureReportShowsTheStatusField) {
  ScratchDir dir;
  ProgramResult r = Worve({"NOFILE"}, dir);
  // Written out rather than built with FailureReport, so the layout with and without the Status
  // field is pinned independently of that helper.
  const std::string codeLine = Pick<std::string>("  Error Code 1002, Status  0002", "  Error Code 1004");
  EXPECT_EQ(r.out, kWorveBanner + "\r\n? Error: File not found error in file NOFILE\r\n" + codeLine +
                       "\r\nPC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n");
}

// The path build goes into directories; the short-name build takes the
// backslash as a character of the name.
TEST_P(WorveProgram, BackslashInANameFollowsTheBuild) {
#ifdef _WIN32
  // No name holds a backslash: a short name reaches no file in SUB.
  ScratchDir dir({{"SUB/F.BIN", std::string("A\0", 2)}});
  ProgramResult r = Worve({"SUB\\F.BIN"}, dir);
  EXPECT_EQ(r.out, kWorveBanner + Pick<std::string>("\r\n    0|  A    65  \r\n\r\n",
                                                    FailureReport("File not found error in file SUB\\F.BIN", 1004)));
  EXPECT_EQ(r.status, Pick(0, 1));
#else
  // Here a file name may itself hold a backslash, so both files can exist side by side, and the
  // letter dumped tells which one was opened.
  ScratchDir dir({{"SUB/F.BIN", std::string("A\0", 2)}, {"SUB\\F.BIN", std::string("B\0", 2)}});
  ProgramResult r = Worve({"SUB\\F.BIN"}, dir);
  EXPECT_EQ(r.out, kWorveBanner + Pick<std::string>("\r\n    0|  A    65  \r\n\r\n", "\r\n    0|  B    66  \r\n\r\n"));
  EXPECT_EQ(r.status, 0);
#endif
}

TEST_P(WorveProgram, AsksForTheNameWhenThereIsNoParameter) {
  struct Case {
    const char* what;
    std::string input;
    std::string pathBuild, shortBuild;  // what follows the prompt
    int pathStatus, shortStatus;
  };
  // The files here hold one byte, half an item, and 65 is still expected: the absent high byte
  // counts as zero.
  const std::string dumpA = "\r\n    0|  A    65  \r\n\r\n";
  // A reply of 67 characters is cut to these 64 and opens this file in the path build, whereas a
  // command-line name of 65 is refused. In the CON case the input after the first line is the
  // data: AB is 65 + 66 * 256 = 16961.
  const std::string name64(64, 'L');
  const Case cases[] = {
      {"name and CR LF", "NAME\r\n", dumpA, dumpA, 0, 0},
      {"name at the end of input", "NAME", dumpA, dumpA, 0, 0},
      {"the rest of the input is left", "NAME\r\nOTHER\r\n", dumpA, dumpA, 0, 0},
      {"trailing blanks", "NAME  \r\n", dumpA, dumpA, 0, 0},
      {"a long reply keeps 64 characters", name64 + "XYZ\r\n", dumpA,
       FailureReport("File name error in file " + name64.substr(0, 21), 1007), 0, 1},
      {"empty reply", "\r\n", FailureReport("File name error in file ", 1007),
       FailureReport("File name error in file ", 1005), 1, 1},
      {"end of input", "", FailureReport("Operation error in file USER", 1103),
       FailureReport("Operation error in file USER", 1103), 1, 1},
      {"Ctrl-Z", "\x1a\r\n", FailureReport("Operation error in file USER", 1103),
       FailureReport("Operation error in file USER", 1103), 1, 1},
      {"CON then data", "CON\r\nAB", "\r\n    0|  . 16961  \r\n\r\n", "\r\n    0|  . 16961  \r\n\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    ScratchDir dir({{"NAME", "A"}, {name64, "A"}});
    ProgramResult r = Worve({}, dir, c.input);
    // The reply comes through a pipe and is not echoed, so the expected text follows the prompt
    // directly.
    EXPECT_EQ(r.out, kWorveBanner + kPrompt + Pick(c.pathBuild, c.shortBuild)) << c.what;
    EXPECT_EQ(r.status, Pick(c.pathStatus, c.shortStatus)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, WorveProgram, testing::Values("worve", "worve-shortname"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The suffix of a gtest name may not hold a hyphen, so
                           // "worve-shortname" cannot serve as one.
                           return IsPathBuild(info.param) ? std::string("PathName") : std::string("ShortName");
                         });

}  // namespace
