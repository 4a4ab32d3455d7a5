// What the byte dump and both builds of the integer dump do alike, run as a
// user runs them: each program with its own dumps of the same inputs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

struct DumpedFile {
  const char* what;
  std::string file;
  std::string dump;  // what follows the banner
};

struct Dump {
  std::string program;
  std::string banner;
  std::vector<DumpedFile> files;
  // What follows the banner for "A", for "AB", and for "AB" typed at a
  // terminal, which ends it with CR LF.
  std::string dumpOfA, dumpOfAB, dumpOfTypedAB;
  // The statement its report names when the reply to the prompt cannot be
  // read (0: its report names none).
  int replyStatement;
};

const Dump kNiblo{
    "niblo",
    kNibloBanner,
    {
        {"nine bytes", std::string("AB\n\xff\0~\x7f a", 9),
         "\r\n    0 :0000|   A 65:41 B 66:42 . 10:0A .255:FF .  0:00 ~126:7E .127:7F   32:20"
         "\r\n    8 :0008|   a 97:61\r\n\r\n"},
        {"empty", "", "\r\n\r\n"},
        {"one full line", std::string("\0\x1f \x7e\x7f\x80\xff\x0a", 8),
         "\r\n    0 :0000|   .  0:00 . 31:1F   32:20 ~126:7E .127:7F .128:80 .255:FF . 10:0A\r\n\r\n"},
        {"CR, LF and 26 are data", "\r\n\x1a" "Z", "\r\n    0 :0000|   . 13:0D . 10:0A . 26:1A Z 90:5A\r\n\r\n"},
    },
    "\r\n    0 :0000|   A 65:41\r\n\r\n",
    "\r\n    0 :0000|   A 65:41 B 66:42\r\n\r\n",
    "\r\n    0 :0000|   A 65:41 B 66:42 . 13:0D . 10:0A\r\n\r\n",
    48,
};

std::vector<DumpedFile> WorveFiles() {
  return {
      {"eight bytes", Bytes({0x41, 0x00, 0x42, 0x00, 0x0A, 0x00, 0xFF, 0xFF}),
       "\r\n    0|  A    65  B    66  .    10  .    -1  \r\n\r\n"},
      {"empty", "", "\r\n\r\n"},
      {"one full line", Bytes({0, 0, 31, 0, 32, 0, 126, 0, 127, 0, 200, 0, 0x41, 0x01, 0x00, 0x80}),
       "\r\n    0|  .     0  .    31       32  ~   126  .   127  .   200  .   321  .-32768  \r\n\r\n"},
      {"a ninth item opens line 8", std::string(16, '\x01') + "A" + std::string(1, '\0'),
       "\r\n    0|  .   257  .   257  .   257  .   257  .   257  .   257  .   257  .   257  "
       "\r\n    8|  A    65  \r\n\r\n"},
      {"odd length: the missing byte is zero", Bytes({0x41, 0xFF, 0x42}), "\r\n    0|  .  -191  B    66  \r\n\r\n"},
      {"one byte", "A", "\r\n    0|  A    65  \r\n\r\n"},
      {"CR, LF and 26 are data", Bytes({0x0D, 0x0A, 0x1A, 0x00}), "\r\n    0|  .  2573  .    26  \r\n\r\n"},
      {"largest and smallest", Bytes({0xFF, 0x7F, 0x00, 0x80}), "\r\n    0|  . 32767  .-32768  \r\n\r\n"},
  };
}

Dump Worve(const char* program) {
  return {program,
          kWorveBanner,
          WorveFiles(),
          "\r\n    0|  A    65  \r\n\r\n",
          "\r\n    0|  . 16961  \r\n\r\n",
          "\r\n    0|  . 16961  .  2573  \r\n\r\n",
          0};
}

// A failing case names the program rather than its bytes.
void PrintTo(const Dump& dump, std::ostream* os) { *os << dump.program; }

class DumpProgram : public testing::TestWithParam<Dump> {
 protected:
  const Dump& d() const { return GetParam(); }
  ProgramResult Run(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& input = "") {
    return RunBuiltProgram(d().program, args, input, dir.Path());
  }
};

TEST_P(DumpProgram, DumpsFiles) {
  for (const DumpedFile& c : d().files) {
    ScratchDir dir({{"DATA.BIN", c.file}});
    ProgramResult r = Run({"DATA.BIN"}, dir);
    EXPECT_EQ(r.out, d().banner + c.dump) << c.what;
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

// Standard input read as the file, sharing it with the reply to the
// prompt: the same dump, with no byte lost to the reader of the name.
TEST_P(DumpProgram, ConsoleDumpsWhatTheFileDumps) {
  for (int size : {777, 1001}) {
    std::string file;
    for (int i = 0; i < size; ++i) file += static_cast<char>((size == 777 ? i * 91 + 5 : i * 37 + 11) & 0xFF);
    ScratchDir dir({{"F.BIN", file}});
    ProgramResult fromFile = Run({"F.BIN"}, dir);
    ASSERT_EQ(fromFile.status, 0);
    for (const char* name : {"CON", "con", "USER", "user", "CON:"}) {
      ProgramResult fromInput = Run({name}, dir, file);
      EXPECT_EQ(fromInput.out, fromFile.out) << name << ", " << size << " bytes";
      EXPECT_EQ(fromInput.status, 0) << name;
    }
    ProgramResult prompted = Run({}, dir, "CON\r\n" + file);
    EXPECT_EQ(prompted.out, d().banner + kPrompt + fromFile.out.substr(d().banner.size())) << size << " bytes";
  }
  ScratchDir dir;
  ProgramResult twoBytes = Run({}, dir, "CON\r\nAB");
  EXPECT_EQ(twoBytes.out, d().banner + kPrompt + d().dumpOfAB);
}

TEST_P(DumpProgram, PromptAtATerminal) {
  ScratchDir dir({{"DATA", "A"}});
  ProgramRun run;
  run.program = d().program;
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kTerminal;
  run.then = {{kPrompt, "DATA\n"}};
  run.timeoutSeconds = 10;
  ProgramResult typed = RunBuiltProgram(run);
  EXPECT_FALSE(typed.timedOut);
  EXPECT_EQ(typed.out, d().banner + kPrompt + d().dumpOfA);
  EXPECT_EQ(typed.status, 0);

  run.then = {{kPrompt, "\x04"}};
  ProgramResult ended = RunBuiltProgram(run);
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.out, d().banner + kPrompt + FailureReport("Operation error in file USER", 1103, 0, d().replyStatement));
  EXPECT_EQ(ended.status, 1);
  // Typed at a terminal, the name was meant as a name: what ended it.
  EXPECT_EQ(ended.err,
            FailureLine(d().program, "Operation error in file USER", 1103, EndOfInputAdvice(d().program, true)));

  // Data typed at the terminal: each line arrives ended by CR LF.
  run.args = {"CON"};
  run.input = "AB\n";
  run.then = {{"", "\x04"}};
  ProgramResult data = RunBuiltProgram(run);
  EXPECT_FALSE(data.timedOut);
  EXPECT_EQ(data.out, d().banner + d().dumpOfTypedAB);
  EXPECT_EQ(data.status, 0);
}

// The line that says which file was dumped, when it is not the one named,
// comes after the dump: through one pipe, as `2>&1` makes it, the dump and
// then the line.
TEST_P(DumpProgram, TheLineOnTheFileReadFollowsTheDump) {
  ScratchDir dir({{"DATA", "A"}});
  ProgramRun run;
  run.program = d().program;
  run.args = {"/XDATA"};
  run.directory = dir.Path();
  const ProgramResult apart = RunBuiltProgram(run);
  EXPECT_EQ(apart.out, d().banner + d().dumpOfA);
  EXPECT_EQ(apart.status, 0);
  EXPECT_EQ(apart.err.rfind(d().program + ": dumped the file DATA", 0), 0u) << apart.err;
  run.errorTo = ErrorTo::kStandardOutput;
  const ProgramResult together = RunBuiltProgram(run);
  EXPECT_EQ(together.out, apart.out + apart.err);
  EXPECT_EQ(together.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, DumpProgram, testing::Values(kNiblo, Worve("worve"), Worve("worve-shortname")),
                         [](const testing::TestParamInfo<Dump>& info) {
                           std::string name;
                           for (char c : info.param.program)
                             if (c != '-') name += c;
                           return name;
                         });

}  // namespace
