// The built programs with their standard streams taken away or failing, and
// with a FIFO as the input file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dump_banners.h"
#ifndef _WIN32
#include "fifo_writer.h"
#endif
#include "program_runner.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

std::string Text() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "col\tumn\t" + std::to_string(i) + "\r\n";
  return text;
}

struct Case {
  const char* program;
  std::vector<std::string> args;
};

// Normal runs, and runs that end with the help box, the usage line or the
// failure report: none of them may pass for a success when nothing could be
// written.
const Case kWriters[] = {
    {"niblo", {"DATA.BIN"}},        {"niblo", {"MISSING"}},
    {"worve", {"DATA.BIN"}},        {"worve-shortname", {"DATA.BIN"}},
    {"spral", {"TEXT.TXT"}},        {"spral", {}},
    {"spral", {"/T4", "TEXT.TXT"}}, {"spral", {"MISSING"}},
};

void ExpectOneErrorLine(const ProgramResult& r) {
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
}

TEST(FaultPrograms, OutputToAFullDeviceOrClosed) {
  const std::string binary = RandomBytes(100000, 11);
  const std::string text = Text();
  ScratchDir dir({{"DATA.BIN", binary}, {"TEXT.TXT", text}});
  for (OutputTo to : {OutputTo::kClosed, OutputTo::kPath}) {
#ifdef _WIN32
    if (to == OutputTo::kPath) break;
#endif
    for (const Case& c : kWriters) {
      std::string what = std::string(c.program) + (c.args.empty() ? "" : " " + c.args[0]) +
                         (to == OutputTo::kPath ? " > /dev/full" : " >&-");
      SCOPED_TRACE(what);
      ProgramRun run;
      run.program = c.program;
      run.args = c.args;
      run.directory = dir.Path();
      run.outputTo = to;
      run.outputPath = "/dev/full";
      ExpectOneErrorLine(RunBuiltProgram(run));
    }
  }
  // With standard output closed the input may come to descriptor 1: nothing
  // may be written into it.
  EXPECT_TRUE(SameBytes(ReadFile(dir / "DATA.BIN"), binary));
  EXPECT_TRUE(SameBytes(ReadFile(dir / "TEXT.TXT"), text));
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no full device: only a closed standard output was tried";
#endif
}

TEST(FaultPrograms, StandardInputClosedOrEmptyAtThePrompt) {
  struct Dump {
    const char* program;
    const std::string* banner;
    int statement;
  };
  for (const Dump& d : {Dump{"niblo", &kNibloBanner, 48}, Dump{"worve", &kWorveBanner, 0},
                        Dump{"worve-shortname", &kWorveBanner, 0}}) {
    SCOPED_TRACE(d.program);
    ProgramRun run;
    run.program = d.program;
    run.inputFrom = InputFrom::kDevNull;
    ProgramResult empty = RunBuiltProgram(run);
    EXPECT_EQ(empty.out, *d.banner + kPrompt + FailureReport("Operation error in file USER", 1103, 0, d.statement));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, FailureLine(d.program, "Operation error in file USER", 1103, EndOfInputAdvice(d.program, false)));

    // A closed descriptor is a refused read (a bad handle, MS-DOS error 6),
    // not the end of the input.
    run.inputFrom = InputFrom::kClosed;
    ProgramResult closed = RunBuiltProgram(run);
    EXPECT_EQ(closed.out, *d.banner + kPrompt + FailureReport("File system error in file USER", 1006, 6, d.statement));
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, FailureLine(d.program, "File system error in file USER", 1006));
  }
}

// A file named on the command line does not need standard input, even when
// the file is opened on descriptor 0.
TEST(FaultPrograms, StandardInputClosedDoesNotMatterToANamedFile) {
  ScratchDir dir({{"DATA.BIN", "AB\tC\r\n"}});
  for (const char* program : {"niblo", "worve", "worve-shortname", "spral"}) {
    SCOPED_TRACE(program);
    ProgramRun run;
    run.program = program;
    run.args = {"DATA.BIN"};
    run.directory = dir.Path();
    ProgramResult open = RunBuiltProgram(run);
    run.inputFrom = InputFrom::kClosed;
    ProgramResult closed = RunBuiltProgram(run);
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.out, open.out);
  }
  ProgramRun con;
  con.program = "spral";
  con.args = {"CON"};
  con.inputFrom = InputFrom::kClosed;
  ProgramResult r = RunBuiltProgram(con);
  EXPECT_EQ(r.out, FailureReport("File system error in file CON", 1006, 6));
  EXPECT_EQ(r.status, 1);
}

// Writes `chunks` into the FIFO at `path` once a reader has opened it, a
// little at a time; gives up when no reader comes.
TEST(FaultPrograms, FifoAsTheInputFile) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder holds no FIFO";
#else
  const std::string data = RandomBytes(5000, 11);
  // Pieces that split records and blocks anywhere.
  std::vector<std::string> chunks;
  std::size_t sizes[] = {1, 7, 511, 2, 1024, 3, 1500};
  for (std::size_t at = 0, i = 0; at < data.size(); at += sizes[i++ % 7])
    chunks.push_back(data.substr(at, sizes[i % 7]));

  ScratchDir dir({{"DATA.BIN", data}});
  const std::string fifo = dir / "PIPE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // By a short name too: a FIFO is a file to read in either variant.
  for (const char* program : {"niblo", "worve", "worve-shortname"}) {
    for (bool prompted : {false, true}) {
      SCOPED_TRACE(std::string(program) + (prompted ? ", name at the prompt" : ", name on the command line"));
      ProgramResult expected = RunBuiltProgram(program, {"DATA.BIN"}, "", dir.Path());
      ASSERT_EQ(expected.status, 0);

      std::thread writer([&] { FeedFifo(fifo, chunks, 20, 2); });
      ProgramRun run;
      run.program = program;
      run.directory = dir.Path();
      if (prompted) run.input = "PIPE\r\n";
      else run.args = {"PIPE"};
      run.timeoutSeconds = 20;
      ProgramResult r = RunBuiltProgram(run);
      writer.join();
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.status, 0);
      const std::string& banner = std::string(program) == "niblo" ? kNibloBanner : kWorveBanner;
      EXPECT_TRUE(SameBytes(r.out, prompted ? banner + kPrompt + expected.out.substr(banner.size()) : expected.out));
    }
  }
  // The tab expander, which has only short names.
  {
    const std::string text = "a\tb\r\n\tc\r\n";
    ScratchDir textDir({{"DATA.TXT", text}});
    const std::string textFifo = textDir / "PIPE";
    ASSERT_EQ(::mkfifo(textFifo.c_str(), 0600), 0);
    const ProgramResult expected = RunBuiltProgram("spral", {"DATA.TXT"}, "", textDir.Path());
    std::thread writer([&] { FeedFifo(textFifo, {text.substr(0, 3), text.substr(3)}, 20, 2); });
    const ProgramResult r = RunBuiltProgram("spral", {"pipe"}, "", textDir.Path());
    writer.join();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected.out);
    EXPECT_EQ(r.out, "a       b\r\n        c\r\n");
  }
  // A writer that goes away at once: an empty file.
  std::thread writer([&] { FeedFifo(fifo, {}); });
  ProgramResult r = RunBuiltProgram("niblo", {"PIPE"}, "", dir.Path());
  writer.join();
  EXPECT_EQ(r.out, kNibloBanner + "\r\n\r\n");
  EXPECT_EQ(r.status, 0);
#endif
}

}  // namespace
