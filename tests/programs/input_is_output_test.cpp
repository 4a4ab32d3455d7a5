// Standard output that is the input file: refused before a byte is written,
// however the two came to be the same file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

const std::string kInUse = ": standard output is the input file; nothing written";
const std::string kConsoleInUse = ": standard output is standard input; nothing written";

struct Way {
  const char* what;
  OutputTo to;
  bool throughCon;  // the program reads CON, the shell gives it the file
  bool hardLink;    // the program names a second link to the file
};
const Way kWays[] = {
    {">> FILE", OutputTo::kAppend, false, false},
    {"1<> FILE", OutputTo::kReadWrite, false, false},
    {"> FILE", OutputTo::kPath, false, false},
    {"LINK >> FILE", OutputTo::kAppend, false, true},
    {"CON < FILE >> FILE", OutputTo::kAppend, true, false},
    {"CON < FILE 1<> FILE", OutputTo::kReadWrite, true, false},
    {"CON 0<> FILE 1>&0", OutputTo::kStandardInput, true, false},
};

struct Program {
  const char* name;
  const char* file;  // as the program names it; the link is LINK.BIN beside it
};
const Program kPrograms[] = {
    {"niblo", "G.BIN"}, {"worve", "G.BIN"}, {"worve-shortname", "G.BIN"}, {"spral", "G.BIN"}};

ProgramRun RunOn(const Program& p, const Way& way, const ScratchDir& dir) {
  ProgramRun run;
  run.program = p.name;
  run.directory = dir.Path();
  run.args = {way.throughCon ? "CON" : way.hardLink ? "LINK.BIN" : p.file};
  if (way.throughCon) {
    run.inputFrom = way.to == OutputTo::kStandardInput ? InputFrom::kReadWrite : InputFrom::kPath;
    run.inputPath = dir / p.file;
  } else {
    run.inputFrom = InputFrom::kDevNull;
  }
  run.outputTo = way.to;
  run.outputPath = dir / p.file;
  return run;
}

// A small file fits one output buffer; a large one would have been written
// out many times over while it was still being read.
TEST(InputIsOutput, NothingIsWrittenAndStandardErrorSaysWhy) {
  for (std::size_t size : {std::size_t{10}, std::size_t{1'500'000}}) {
    const std::string content = RandomText(size, static_cast<unsigned>(size));
    for (const Program& p : kPrograms) {
      for (const Way& way : kWays) {
        const std::string what = std::string(p.name) + " " + way.what + ", " + std::to_string(size) + " bytes";
        ScratchDir dir({{p.file, content}});
        if (way.hardLink) {
          std::error_code error;
          std::filesystem::create_hard_link(dir / p.file, dir / "LINK.BIN", error);
          ASSERT_FALSE(error) << error.message();
        }
        ProgramResult r = RunBuiltProgram(RunOn(p, way, dir));
        const std::string named = way.throughCon ? "CON" : way.hardLink ? "LINK.BIN" : p.file;
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.err, FailureLine(p.name, "File in use error in file " + named, 1032, kInUse)) << what;
        // `>` has emptied it before the program started; the others leave it whole.
        const std::string left = way.to == OutputTo::kPath ? "" : content;
        EXPECT_TRUE(SameBytes(ReadFile(dir / p.file), left)) << what << ": the file changed";
      }
    }
  }
}

// With standard error in the same file, even the one line would change it.
TEST(InputIsOutput, StandardErrorInTheSameFileGetsNothingEither) {
  const std::string content = "AB\tC\r\n";
  for (const Program& p : kPrograms) {
    ScratchDir dir({{p.file, content}});
    ProgramRun run = RunOn(p, kWays[0], dir);
    run.errorTo = ErrorTo::kStandardOutput;
    ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.status, 1) << p.name;
    EXPECT_TRUE(SameBytes(ReadFile(dir / p.file), content)) << p.name;
  }
}

// The dumps asked for a name, and the reply would come from the file that
// standard output writes: neither the banner nor the prompt may reach it,
// whatever the reply names (CON, the file itself, another file).
TEST(InputIsOutput, APromptReadFromStandardOutputWritesNothing) {
  struct Way {
    const char* what;
    InputFrom in;
    OutputTo out;
  };
  const std::vector<Way> ways = {
      {"< P.BIN >> P.BIN", InputFrom::kPath, OutputTo::kAppend},
#ifndef _WIN32  // cmd.exe has no 0<>, and the Windows runner makes no 1>&0
      {"0<> P.BIN 1>&0", InputFrom::kReadWrite, OutputTo::kStandardInput},
#endif
  };
  for (const char* program : {"niblo", "worve", "worve-shortname"}) {
    for (const std::string reply : {"CON\r\nDATA", "OTHER.BIN\r\nDATA", "P.BIN\r\n"}) {
      for (const Way& way : ways) {
        const std::string what = std::string(program) + " " + way.what + ", reply " + reply.substr(0, reply.find('\r'));
        ScratchDir dir({{"P.BIN", reply}, {"OTHER.BIN", "xy"}});
        ProgramRun run;
        run.program = program;
        run.directory = dir.Path();
        run.inputFrom = way.in;
        run.inputPath = dir / "P.BIN";
        run.outputTo = way.out;
        run.outputPath = dir / "P.BIN";
        run.timeoutSeconds = 10;
        const ProgramResult r = RunBuiltProgram(run);
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.err, FailureLine(program, "File in use error in file USER", 1032, kConsoleInUse)) << what;
        EXPECT_TRUE(SameBytes(ReadFile(dir / "P.BIN"), reply)) << what << ": the file changed";
      }
    }
  }
  // A reply from a pipe that names the file standard output appends to: the
  // banner and the prompt wait for the name, and so never go out.
  ScratchDir dir({{"G.BIN", "AB"}});
  ProgramRun run;
  run.program = "niblo";
  run.directory = dir.Path();
  run.input = "G.BIN\r\n";
  run.outputTo = OutputTo::kAppend;
  run.outputPath = dir / "G.BIN";
  const ProgramResult r = RunBuiltProgram(run);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, FailureLine("niblo", "File in use error in file G.BIN", 1032, kInUse));
  EXPECT_EQ(ReadFile(dir / "G.BIN"), "AB");
}

// A pipe or a FIFO that is standard output would hand the program its own
// output back for ever: refused before a byte is read or written, and the
// run ends.
TEST(InputIsOutput, APipeOrFifoThatIsStandardOutputIsNotReadBack) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX: /proc/self/fd and FIFOs; a Windows pipe is opened by no path name here";
#else
  for (const char* program : {"niblo", "worve"}) {
    // niblo '\proc\self\fd\1' | head -c 300: the name opens the pipe's
    // other end, and the program would hold it after head has gone.
    ProgramRun run;
    run.program = program;
    run.args = {"\\proc\\self\\fd\\1"};
    run.inputFrom = InputFrom::kDevNull;
    run.outputKept = 300;
    run.timeoutSeconds = 10;
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_FALSE(r.timedOut) << program;
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_EQ(r.out, "") << program;
    EXPECT_EQ(r.err, FailureLine(program, "File in use error in file \\proc\\self\\fd\\1", 1032, kInUse)) << program;
  }

  struct Case {
    const char* program;
    std::vector<std::string> args;
    bool inputToo;  // `0<> FF 1>&0`, else `1<> FF` and FF named
    std::string shown, detail;
  };
  const Case cases[] = {
      {"niblo", {"FF"}, false, "FF", kInUse},
      {"worve-shortname", {"FF"}, false, "FF", kInUse},
      {"spral", {"FF"}, false, "FF", kInUse},
      {"niblo", {"CON"}, true, "CON", kInUse},
      {"spral", {"CON"}, true, "CON", kInUse},
      {"niblo", {}, true, "USER", kConsoleInUse},
      {"worve", {}, true, "USER", kConsoleInUse},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.program) + (c.args.empty() ? "" : " " + c.args[0]);
    ScratchDir dir;
    const std::string fifo = dir / "FF";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for the run, so that what the program writes stays in it.
    const int held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    ProgramRun run;
    run.program = c.program;
    run.args = c.args;
    run.directory = dir.Path();
    run.inputFrom = c.inputToo ? InputFrom::kReadWrite : InputFrom::kDevNull;
    run.inputPath = fifo;
    run.outputTo = c.inputToo ? OutputTo::kStandardInput : OutputTo::kReadWrite;
    run.outputPath = fifo;
    run.timeoutSeconds = 10;
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_FALSE(r.timedOut) << what;
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_EQ(r.err, FailureLine(c.program, "File in use error in file " + c.shown, 1032, c.detail)) << what;
    char byte;
    EXPECT_EQ(::read(held, &byte, 1), -1) << what << ": the program wrote into the FIFO";
    EXPECT_EQ(errno, EAGAIN) << what;
    ::close(held);
  }
#endif
}

// A terminal or /dev/null read and written at once gives nothing back: both
// stay allowed.
TEST(InputIsOutput, ACharacterDeviceBothWaysIsAllowed) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX: /dev/null and a pseudo-terminal by their names; on Windows NUL is the empty file";
#else
  ProgramRun null;
  null.program = "niblo";
  null.args = {"\\dev\\null"};
  null.inputFrom = InputFrom::kDevNull;
  null.outputTo = OutputTo::kPath;
  null.outputPath = "/dev/null";
  ProgramResult r = RunBuiltProgram(null);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");

  null.args = {"CON"};
  null.inputFrom = InputFrom::kReadWrite;
  null.inputPath = "/dev/null";
  null.outputTo = OutputTo::kStandardInput;
  r = RunBuiltProgram(null);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");

  ProgramRun terminal;
  terminal.program = "niblo";
  terminal.args = {"CON"};
  terminal.inputFrom = InputFrom::kTerminal;
  terminal.input = "AB\n\x04";
  terminal.outputTo = OutputTo::kTerminal;
  terminal.timeoutSeconds = 10;
  r = RunBuiltProgram(terminal);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.echo.find("A 65:41 B 66:42"), std::string::npos) << r.echo;
#endif
}

// A block device that is standard output: the dump would go over the very
// blocks it reads. Needs a loop device, which only root can attach.
TEST(InputIsOutput, ABlockDeviceThatIsStandardOutputIsLeftAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX: a loop device";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "attaching a loop device needs root";
  const std::string image = RandomText(65536, 21);
  ScratchDir dir({{"IMAGE", image}});
  // Detached however the test ends.
  struct LoopDevice {
    std::string path;
    bool Detach() {
      const bool done = path.empty() || std::system(("losetup -d " + path).c_str()) == 0;
      path.clear();
      return done;
    }
    ~LoopDevice() { Detach(); }
  } loop;
  if (FILE* p = ::popen(("losetup -f --show " + (dir / "IMAGE") + " 2>/dev/null").c_str(), "r")) {
    char line[256];
    if (std::fgets(line, sizeof line, p)) loop.path = line;
    ::pclose(p);
  }
  while (!loop.path.empty() && loop.path.back() == '\n') loop.path.pop_back();
  if (loop.path.empty()) GTEST_SKIP() << "no loop device could be attached (losetup -f)";
  const std::string device = loop.path;
  std::string named = device;  // /dev/loop0 as \dev\loop0
  for (char& c : named)
    if (c == '/') c = '\\';
  // A second node of the same device reaches the same blocks.
  struct stat st;
  ASSERT_EQ(::stat(device.c_str(), &st), 0);
  const bool secondNode = ::mknod((dir / "NODE").c_str(), S_IFBLK | 0600, st.st_rdev) == 0;
  struct Way {
    const char* what;
    std::vector<std::string> args;
    InputFrom in;
    OutputTo out;
  };
  const Way ways[] = {
      {"> DEVICE", {named}, InputFrom::kDevNull, OutputTo::kPath},
      {">> DEVICE", {named}, InputFrom::kDevNull, OutputTo::kAppend},
      {"CON 0<> DEVICE 1>&0", {"CON"}, InputFrom::kReadWrite, OutputTo::kStandardInput},
      {"NODE > DEVICE", {"NODE"}, InputFrom::kDevNull, OutputTo::kPath},
  };
  for (const Way& way : ways) {
    if (way.args[0] == "NODE" && !secondNode) continue;
    ProgramRun run;
    run.program = "niblo";
    run.directory = dir.Path();
    run.args = way.args;
    run.inputFrom = way.in;
    run.inputPath = device;
    run.outputTo = way.out;
    run.outputPath = device;
    run.timeoutSeconds = 10;
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.status, 1) << way.what;
    EXPECT_EQ(r.err, FailureLine("niblo", "File in use error in file " + way.args[0], 1032, kInUse)) << way.what;
  }
  EXPECT_TRUE(loop.Detach());
  EXPECT_TRUE(SameBytes(ReadFile(dir / "IMAGE"), image)) << "the image changed";
#endif
}

// Appending to another file, and reading standard input from a file that is
// not standard output, stay as they were.
TEST(InputIsOutput, AnotherFileIsWrittenAsEver) {
  ScratchDir dir({{"G.BIN", "AB\tC\r\n"}, {"OUT.TXT", "kept\r\n"}});
  const ProgramResult piped = RunBuiltProgram("niblo", {"G.BIN"}, "", dir.Path());
  ProgramRun run;
  run.program = "niblo";
  run.args = {"CON"};
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kPath;
  run.inputPath = dir / "G.BIN";
  run.outputTo = OutputTo::kAppend;
  run.outputPath = dir / "OUT.TXT";
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(dir / "OUT.TXT"), "kept\r\n" + piped.out);
}

}  // namespace
