// The byte dump run as a user runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

// Runs niblo in a scratch folder and checks its output, exit status and standard error. The helper
// here makes that folder the program's directory and passes on standard input, which matters when
// no name is given and niblo asks for one at its prompt. One test reads the line labels of a long
// dump. The tables of two others pair a name, from the command line or the prompt, with the
// failure report or the one-line dump it must give. Reports are mostly built by shared functions,
// but one test spells the text out.
ProgramResult Niblo(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& input = "") {
  return RunBuiltProgram("niblo", args, input, dir.Path());
}

// Labels are the offset modulo 65536 read as signed 16 bits, in base 10
// and base 16; negative ones widen their fields.
TEST(NibloProgram, LabelsWrapAt32768And65536) {
  // Eight bytes beyond 65536 give one more line after the label has wrapped back to 0. At 8 bytes
  // a line the dump has 65544 / 8 = 8193 lines.
  std::string file(65536 + 8, '\0');
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i & 0xFF);
  ScratchDir dir({{"BIG.BIN", file}});
  ProgramResult r = Niblo({"BIG.BIN"}, dir);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = CrlfLines(r.out);
  // Three lines stand before the dump and one after it, so the line for offset 32768 is lines[3 +
  // 4096].
  ASSERT_EQ(lines.size(), 3 + 8193 + 1u);
  auto line = [&](std::size_t offset) { return lines[3 + offset / 8]; };
  // A label normally takes 14 characters and the eight entries 64, which makes 78. Offset 32768
  // reads as -32768 and -8000: each is one character wider than its field of 5 or 4, so the line
  // has 80. At 55544, -9992 fits its 5 but -2708 does not fit its 4, which gives 79. At 61448 both
  // -4088 and -FF8 fit again.
  const struct {
    std::size_t offset;
    std::string label;
    std::size_t length;
  } labels[] = {
      {8, "    8 :0008|  ", 78},      {16, "   16 :0010|  ", 78},     {24, "   24 :0018|  ", 78},
      {4088, " 4088 :0FF8|  ", 78},   {32760, "32760 :7FF8|  ", 78},   {32768, "-32768 :-8000|  ", 80},
      {36856, "-28680 :-7008|  ", 80}, {55528, "-10008 :-2718|  ", 80}, {55536, "-10000 :-2710|  ", 80},
      {55544, "-9992 :-2708|  ", 79},  {61432, "-4104 :-1008|  ", 79},  {61440, "-4096 :-1000|  ", 79},
      {61448, "-4088 :-FF8|  ", 78},   {65528, "   -8 :-008|  ", 78},   {65536, "    0 :0000|  ", 78},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(line(l.offset).substr(0, l.label.size()), l.label) << l.offset;
    EXPECT_EQ(line(l.offset).size(), l.length) << l.offset;
  }
  // The label takes 16 characters here. The low byte of 32768 is 0, so the entries show bytes 0 to
  // 7, with a dot for the character.
  EXPECT_EQ(line(32768).substr(16), " .  0:00 .  1:01 .  2:02 .  3:03 .  4:04 .  5:05 .  6:06 .  7:07");
}

// Every failure of NIBLO shows the statement under way.
TEST(NibloProgram, FailureReportsShowWhereTheRunWas) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string message;
    // The status here is the one printed in the report; the process itself must end with 1 in all
    // these cases.
    int code, status, statement;
    std::string advice = "";  // on standard error, after the error code
  };
  // Thirty characters are the most a name may have, so one more makes the case that is too long.
  const std::string name30(30, 'n');
  // The statement tells how far the run got: 45 for a command-line name that is too long, 48 when
  // input ends at the prompt, 52 when the name reached is refused or cannot be opened. A byte 26
  // at the prompt counts as the end of input, while a bare CR LF is an empty name and gets as far
  // as 52.
  const Case cases[] = {
      {{name30 + "n"}, "", "Lstring Too Long in Intrinsic Procedure", 2151, 0, 45,
       TooLongNameAdvice("niblo", name30 + "n", 30)},
      {{}, "", "Operation error in file USER", 1103, 0, 48},
      {{}, "\x1a", "Operation error in file USER", 1103, 0, 48},
      {{}, "\r\n", "File name error in file ", 1007, 0, 52},
      {{"NOFILE"}, "", "File not found error in file NOFILE", 1002, 2, 52},
      {{"SUB"}, "", "Protected file error in file SUB", 1005, 5, 52, kFolderDetail},
      {{"NODIR\\F"}, "", "File not found error in file NODIR\\F", 1003, 3, 52},
      {{"C:NODIR\\F"}, "", "File not found error in file C:NODIR\\F", 1003, 3, 52},
      {{"/X"}, "", "File name error in file ", 1007, 0, 52, "; a / starts a switch, so /X named no file: write '\\X', or use CON < /X"},
      {{"a b"}, "", "File name error in file a b", 1007, 0, 52, "; a name holds no blanks: use niblo CON < 'a b'"},
      // A / inside double quotes splits no word: the blank's advice alone.
      {{"NO FILE/X"}, "", "File name error in file NO FILE/X", 1007, 0, 52,
       "; a name holds no blanks: use niblo CON < 'NO FILE/X'"},
      {{"a*b"}, "", "File name error in file a*b", 1007, 0, 52, "; a name holds no * or ?: use niblo CON < 'a*b'"},
      {{"a;b"}, "", "File name error in file a;b", 1007, 0, 52,
       "; a name holds none of \" * + , / ; = ? and no control character: use niblo CON < 'a;b'"},
      {{"LPT1"}, "", "Device name error in file LPT1", 1001, 1, 52},
      {{"prn"}, "", "Device name error in file prn", 1001, 1, 52},
      {{"LINE:"}, "", "Device name error in file LINE:", 1001, 1, 52},
  };
  ScratchDir dir;
  // SUB must exist as a folder: the case that names it expects a protected file, not a missing
  // one.
  dir.AddDirectory("SUB");
  for (const Case& c : cases) {
    const std::string shown = c.args.empty() ? "(prompt) " + c.input : c.args[0];
    ProgramResult r = Niblo(c.args, dir, c.input);
    EXPECT_EQ(r.out, kNibloBanner + (c.args.empty() ? kPrompt : "") +
                         FailureReport(c.message, c.code, c.status, c.statement))
        << shown;
    EXPECT_EQ(r.status, 1) << shown;
    // The code is tested first because the cases with 1103 have no arguments either. Of the prompt
    // cases that leaves the empty name, with its own advice; the rest take theirs from the table.
    const std::string advice = c.code == 1103 ? EndOfInputAdvice("niblo", false) : c.args.empty() ? kNameConAdvice : c.advice;
    EXPECT_EQ(r.err, AsTheHostSays(FailureLine("niblo", c.message, c.code, advice))) << shown;
  }
}

// Written out by hand instead of through FailureReport, so that a mistake in that function cannot
// hide one in the program.
TEST(NibloProgram, LocationLineReadsInFull) {
  ScratchDir dir;
  ProgramResult r = Niblo({"NOFILE"}, dir);
  EXPECT_EQ(r.out, kNibloBanner +
                       "\r\n? Error: File not found error in file NOFILE\r\n"
                       "  Error Code 1002, Status  0002\r\n"
                       " Line    52 In NIBLO Of NIBLO       \r\n"
                       "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n");
}

TEST(NibloProgram, NamesFromTheCommandLineAndThePrompt) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    // Only the first letter counts: it is the single byte the expected file holds. The rest is
    // there for the reader, as in "LONG" for the name of 30 characters.
    std::string file;  // the file whose dump is expected
    // When the file read is not the one named: standard error says which,
    // and why.
    std::string err = "";
  };
  const std::string name30(30, 'L');
  // A slash takes the letter after it as a switch, and the name starts behind that: /XDATA leaves
  // DATA, and /bin/ls leaves in, which the second slash ends. A name too long is treated
  // differently by its source: 33 characters typed at the prompt are cut to 30 and the file is
  // dumped, whereas 31 on the command line are a failure.
  const Case cases[] = {
      {"a name of 30 characters", {name30}, "", "LONG"},
      {"switch mark then the name", {"/XDATA"}, "", "DATA",
       "niblo: dumped the file DATA; a / starts a switch, so /XDATA named DATA: write '\\XDATA', or use "
       "CON < /XDATA\n"},
      {"a path with a /", {"/bin/ls"}, "", "I (the file in)",
       "niblo: dumped the file in; a / starts a switch, so /bin/ls named in: write '\\bin\\ls', or use "
       "CON < /bin/ls\n"},
      {"further parameters not read", {"DATA", "OTHER"}, "", "DATA",
       "niblo: OTHER not read; niblo dumps one file a run: for f in *.BIN; do niblo \"$f\" > \"$f.DMP\"; done\n"},
      {"path with a drive and a backslash", {"c:SUB\\IN.BIN"}, "", "SUB"},
      {"name and CR LF", {}, "DATA\r\n", "DATA"},
      {"name at the end of input", {}, "DATA", "DATA"},
      {"a long reply keeps 30 characters", {}, name30 + "XYZ\r\n", "LONG",
       "niblo: dumped the file " + name30 +
           "; the name typed was cut at 30 characters, the most taken: for a longer one use CON < path\n"},
  };
  // The files hold one byte each, all different, so the dump shows which of them was opened.
  ScratchDir dir({{"DATA", "D"}, {"OTHER", "O"}, {name30, "L"}, {"SUB/IN.BIN", "S"}, {"in", "I"}});
  for (const Case& c : cases) {
    const char byte = c.file[0];
    // The byte 'D' gives " D 68:" and then the hex 44. The single blank before the number is right
    // only for values of two digits, so the files must hold bytes from 10 to 99.
    std::string entry = std::string(" ") + byte + " " + std::to_string(static_cast<int>(byte)) + ":";
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(byte));
    ProgramResult r = Niblo(c.args, dir, c.input);
    EXPECT_EQ(r.out, kNibloBanner + (c.args.empty() ? kPrompt : "") + "\r\n    0 :0000|  " + entry + hex + "\r\n\r\n")
        << c.what;
    EXPECT_EQ(r.status, 0) << c.what;
    // Standard error must stay empty when the file dumped is the one named, and nothing was left
    // unread.
    EXPECT_EQ(r.err, AsTheHostSays(c.err)) << c.what;
  }
}

// CON.TXT is no device for path names on POSIX; Windows opens its console
// by that name.
TEST(NibloProgram, ConWithAnExtension) {
  // The folder is empty and "AB" waits on standard input, so a program that took CON.TXT for the
  // console would dump those two bytes instead of reporting an error.
  ScratchDir dir;
  ProgramResult disk = Niblo({"CON.TXT"}, dir, "AB");
#ifdef _WIN32
  EXPECT_EQ(disk.out, kNibloBanner + FailureReport("Device name error in file CON.TXT", 1001, 1, 52));
#else
  EXPECT_EQ(disk.out, kNibloBanner + FailureReport("File not found error in file CON.TXT", 1002, 2, 52));
#endif
}

}  // namespace
