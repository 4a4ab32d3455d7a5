// Which descriptors are the same file, and the refusal to read a file that
// standard output writes into, on a host the test lays out.
#include "output/output_target.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_host.h"
#include "in_process.h"
#include "program_bodies.h"
#include "run/run_state.h"

namespace {

using Identity = Host::FileFacts;
using Type = Host::FileType;

TEST(OutputTarget, SameDeviceAndInodeIsTheSameFile) {
  struct Case {
    const char* what;
    Identity out, other;
    bool readsBack, shares;
  };
  const Identity file{Type::Regular, 2, 100};
  const Case cases[] = {
      {"the same regular file", file, file, true, true},
      {"another inode", file, {Type::Regular, 2, 101}, false, false},
      {"another device, the same inode", file, {Type::Regular, 3, 100}, false, false},
      {"the same terminal or /dev/null", {Type::Other, 1, 7}, {Type::Other, 1, 7}, false, true},
      {"the same pipe or FIFO", {Type::Pipe, 9, 5}, {Type::Pipe, 9, 5}, true, true},
      {"another pipe", {Type::Pipe, 9, 5}, {Type::Pipe, 9, 6}, false, false},
      {"the same block device", {Type::BlockDevice, 0x700, 0}, {Type::BlockDevice, 0x700, 0}, true, true},
      {"another block device", {Type::BlockDevice, 0x700, 0}, {Type::BlockDevice, 0x701, 0}, false, false},
      {"the same numbers, another kind", {Type::Pipe, 2, 100}, file, false, false},
      {"standard output closed", {}, file, false, false},
      {"the other closed", file, {}, false, false},
      {"both closed", {}, {}, false, false},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.SetIdentity(kStandardOutput, c.out);
    host.SetIdentity(5, c.other);
    EXPECT_EQ(ReadsStandardOutput(host.FactsOf(kStandardOutput), host.FactsOf(5)), c.readsBack) << c.what;
    EXPECT_EQ(SharesStandardOutput(host.FactsOf(kStandardOutput), host.FactsOf(5)), c.shares) << c.what;
  }
}

const std::string kInUse = ": standard output is the input file; nothing written\n";

// Each program, its input named or read through CON, into the same file:
// nothing on standard output (the dumps' banner dropped too), one line on
// standard error.
TEST(InputIsOutput, EveryProgramRefusesAndWritesNothing) {
  struct Program {
    const char* name;
    int (*body)(RunState&);
  };
  const Program programs[] = {{"spral", SpralRun}, {"niblo", NibloRun}, {"worve", WorvePath}, {"worve-shortname", WorveShort}};
  for (const Program& p : programs) {
    for (const char* name : {"G.BIN", "CON", "con"}) {
      FakeHost host;
      host.AddFile("G.BIN", "AB\tC\r\n");
      host.SetStandardInput("AB\tC\r\n");
      host.SetStandardFile(kStandardOutput, "G.BIN");
      host.SeparateStandardError();
      if (std::string(name) != "G.BIN") host.SetStandardFile(kStandardInput, "G.BIN");
      const int status = RunInProcess(host, std::string(" ") + name, {p.name, p.body, [](Output&, const Host::Conventions&) {}});
      EXPECT_EQ(status, 1) << p.name << " " << name;
      EXPECT_EQ(host.Out(), "") << p.name << " " << name;
      EXPECT_EQ(host.Err(), std::string(p.name) + ": File in use error in file " + name + " (error code 1032)" + kInUse)
          << p.name << " " << name;
      EXPECT_EQ(host.OpenCount(), 0u) << "the input is closed again";
    }
  }
}

// A FIFO or a block device named as the input, that standard output writes
// into: refused before the opening, which would have written the banner out
// for a reader that might wait; and the console read from the pipe that
// standard output is: refused before the prompt's reply is read.
TEST(InputIsOutput, APipeOrBlockDeviceIsRefusedBeforeItIsOpened) {
  struct Case {
    const char* what;
    Identity identity;
    bool refused;
  };
  const Case cases[] = {
      {"FIFO", {Type::Pipe, 7, 1}, true},
      {"block device", {Type::BlockDevice, 0x700, 0}, true},
      {"character device", {Type::Other, 7, 1}, false},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.AddFile("FF", "AB");
    host.SetPathIdentity("FF", c.identity);
    host.SetIdentity(kStandardOutput, c.identity);
    host.SeparateStandardError();
    const int status = RunInProcess(host, " FF", {"niblo", NibloRun, [](Output&, const Host::Conventions&) {}});
    if (c.refused) {
      EXPECT_EQ(status, 1) << c.what;
      EXPECT_EQ(host.Out(), "") << c.what;
      EXPECT_EQ(host.Err(), "niblo: File in use error in file FF (error code 1032)" + kInUse) << c.what;
      EXPECT_EQ(host.ReadsOn(10), 0) << c.what;
    } else {
      EXPECT_EQ(status, 0) << c.what;
      EXPECT_NE(host.Out().find("A 65:41 B 66:42"), std::string::npos) << c.what;
    }
  }
  FakeHost host;
  host.SetStandardInput("CON\r\n");
  host.SetIdentity(kStandardInput, {Type::Pipe, 7, 1});
  host.SetIdentity(kStandardOutput, {Type::Pipe, 7, 1});
  host.SeparateStandardError();
  EXPECT_EQ(RunInProcess(host, "", {"niblo", NibloRun, [](Output&, const Host::Conventions&) {}}), 1);
  EXPECT_EQ(host.Out(), "");
  EXPECT_EQ(host.ReadsOn(kStandardInput), 0);
  EXPECT_EQ(host.Err(),
            "niblo: File in use error in file USER (error code 1032): standard output is standard input; nothing written\n");
}

// Standard output elsewhere: another file, or the terminal that standard
// input is too.
TEST(InputIsOutput, OtherTargetsAreWritten) {
  struct Case {
    const char* what;
    const char* name;
    bool outToOther, inIsOutTerminal;
  };
  const Case cases[] = {
      {"another file", "G.BIN", true, false},
      {"CON, with both on one terminal", "CON", false, true},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.AddFile("G.BIN", "AB");
    host.AddFile("OUT", "");
    host.SetStandardInput("AB");
    if (c.outToOther) host.SetStandardFile(kStandardOutput, "OUT");
    if (c.inIsOutTerminal) host.SetIdentity(kStandardInput, host.FactsOf(kStandardOutput));
    RunResult r = RunInProcess(host, std::string(" ") + c.name, NibloRun);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_NE(r.out.find("A 65:41 B 66:42"), std::string::npos) << c.what;
  }
}

// The name from a piped reply names standard output's own file: the same
// refusal, with its own detail rather than the advice for piped names.
TEST(InputIsOutput, ReplyThatNamesTheOutputFile) {
  FakeHost host;
  host.AddFile("G.BIN", "AB");
  host.SetStandardInput("G.BIN\r\n");
  host.SetStandardFile(kStandardOutput, "G.BIN");
  host.SeparateStandardError();
  const int status = RunInProcess(host, "", {"niblo", NibloRun, [](Output&, const Host::Conventions&) {}});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(host.Err(), "niblo: File in use error in file G.BIN (error code 1032)" + kInUse);
}

}  // namespace
