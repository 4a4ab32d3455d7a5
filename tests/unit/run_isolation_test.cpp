// Runs one after another in one process, as the tests, the fuzz targets and
// the web page make them: whatever one run held goes with it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_host.h"
#include "kernels/kernels.h"
#include "niblo.h"
#include "output/output.h"
#include "program_bodies.h"
#include "random_data.h"
#include "report/run_program.h"
#include "run/run_state.h"
#include "spral.h"
#include "worve.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "status " << o.status << ", out " << o.out.size() << " bytes, err \"" << o.err << '"';
}

void NoUsage(Output&, const Host::Conventions&) {}

// niblo with its report location; the second read of the file is refused.
Outcome NibloRefused() {
  FakeHost host;
  host.SeparateStandardError();
  host.AddFile("DATA.BIN", RandomBytes(3000, 1));
  host.refuseReadNumber = 2;
  const int status = RunProgramOnTail(host, " DATA.BIN", {"niblo", NibloRun, NoUsage, &niblo::Location()},
                                      {.blockSize = 1024});
  return {status, host.Out(), host.Err()};
}

// worve-shortname, the plain kernels, reads of one byte, no output thread;
// the name is not found.
Outcome WorveMissing() {
  FakeHost host;
  host.SeparateStandardError();
  host.AddFile("DATA.BIN", RandomBytes(77, 2));
  const int status =
      RunProgramOnTail(host, " NOPE.BIN", {"worve-shortname", WorveShort, NoUsage},
                       {.blockSize = 1, .writerMode = OutputWriterMode::kNever, .kernels = &PlainKernels()});
  return {status, host.Out(), host.Err()};
}

// spral at the widest kernels with the output thread, on LF text.
Outcome SpralLfText() {
  FakeHost host;
  host.SeparateStandardError();
  host.AddFile("TEXT.TXT", "a\tb\nc\td\r\n");
  const int status = RunProgramOnTail(host, " TEXT.TXT /T4", {"spral", SpralRun, NoUsage},
                                      {.writerMode = OutputWriterMode::kAlways, .kernels = &MachineKernels()});
  return {status, host.Out(), host.Err()};
}

TEST(RunIsolation, TwoRunsLeaveEachOtherNothing) {
  const std::vector<std::function<Outcome()>> runs = {NibloRefused, WorveMissing, SpralLfText, NibloRefused};
  std::vector<Outcome> forward;
  for (const auto& run : runs) forward.push_back(run());
  std::vector<Outcome> backward(runs.size());
  for (std::size_t i = runs.size(); i-- > 0;) backward[i] = runs[i]();
  EXPECT_EQ(forward, backward);

  // Each run tells its own program's name and, for niblo alone, where it was.
  const Outcome& niblo = forward[0];
  EXPECT_EQ(niblo.status, 1);
  EXPECT_NE(niblo.out.find("\r\n Line    60 In NIBLO Of NIBLO       \r\n"), std::string::npos) << niblo.out;
  EXPECT_EQ(niblo.err, "niblo: Hard data error in file DATA.BIN (error code 1030)\n");
  EXPECT_EQ(forward[3], niblo);
  const Outcome& worve = forward[1];
  EXPECT_EQ(worve.status, 1);
  EXPECT_EQ(worve.out.find(" Line "), std::string::npos) << worve.out;
  EXPECT_EQ(worve.err.rfind("worve-shortname: File not found error in file NOPE.BIN", 0), 0u) << worve.err;
  const Outcome& spral = forward[2];
  EXPECT_EQ(spral.status, 0);
  EXPECT_EQ(spral.out, "a   b\nc d\r\n");  // the line goes on past the line feed
  EXPECT_EQ(spral.err.rfind("spral: 1 line feed without a carriage return", 0), 0u) << spral.err;
}

// A run starts at statement 0 and with its own name, whatever the run
// before it reached.
TEST(RunIsolation, EachRunStartsItsOwnLocation) {
  FakeHost host;
  {
    RunState first(host, "", {}, {"niblo", &niblo::Location()});
    ASSERT_TRUE(first.location.has_value());
    first.location->statement = 60;
  }
  RunState next(host, "", {}, {"niblo", &niblo::Location()});
  ASSERT_TRUE(next.location.has_value());
  EXPECT_EQ(next.location->statement, 0);
  EXPECT_STREQ(next.programName, "niblo");
  const RunState other(host, "", {}, {"worve"});
  EXPECT_FALSE(other.location.has_value());
  EXPECT_STREQ(other.programName, "worve");
}

}  // namespace
