#include "report/failure_report.h"
#include "report/run_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "report/failure.h"
#include "fake_host.h"
#include "niblo.h"
#include "output/output.h"
#include "scoped_host.h"

namespace {

const std::string kMachineState = "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n";

std::string ReportOf(const Failure& failure, const ReportLocation* location = nullptr) {
  FakeHost host;
  ScopedHost scope(&host);
  WriteFailureReport(failure, location);
  StandardOutput().Flush();
  return host.Out();
}

TEST(FailureReport, Lines) {
  struct ReportCase {
    const char* message;
    int code;
    int status;
    const char* codeLine;
  };
  const ReportCase cases[] = {
      {"Lstring Too Long in Intrinsic Procedure", 2151, 0, "  Error Code 2151"},
      {"File not found error in file NOPE", 1002, 2, "  Error Code 1002, Status  0002"},
      {"File not found error in file X\\Y", 1003, 3, "  Error Code 1003, Status  0003"},
      {"File system error in file IN", 1031, 31, "  Error Code 1031, Status  001F"},
      {"Hard data error in file IN", 1030, 30, "  Error Code 1030, Status  001E"},
      {"m", 0, 0, "  Error Code    0"},
      {"m", 7, 0xABCD, "  Error Code    7, Status  ABCD"},
      {"m", 12345, 0x12345, "  Error Code12345, Status 12345"},
      {"m", 123456, 0, "  Error Code123456"},
      {"", 1005, 0, "  Error Code 1005"},
  };
  for (const ReportCase& c : cases) {
    EXPECT_EQ(ReportOf(Failure{c.message, c.code, c.status, FailureRoute::Report}),
              std::string("\r\n? Error: ") + c.message + "\r\n" + c.codeLine + "\r\n" + kMachineState)
        << c.message << ", " << c.code;
  }
}

TEST(FailureReport, NibloLocationLine) {
  const ReportLocation& location = niblo::Location();
  EXPECT_STREQ(location.program, "NIBLO");
  EXPECT_STREQ(location.module, "NIBLO       ");
  for (int statement : {0, 7, 52, 12345}) {
    ReportLocation at = location;
    at.statement = statement;
    const std::string column = std::to_string(statement);
    const std::string field = (statement == 0 ? "    0" : std::string(5 - column.size(), ' ') + column);
    EXPECT_EQ(ReportOf({"File not found error in file NOPE", 1002, 2}, &at),
              "\r\n? Error: File not found error in file NOPE\r\n"
              "  Error Code 1002, Status  0002\r\n"
              " Line " + field + " In NIBLO Of NIBLO       \r\n" + kMachineState);
  }
}

TEST(FailureKinds, HostCodeSelectsTheKind) {
  const char* expected[] = {
      "File system",    // 0
      "Device name",    // 1
      "File not found", "File not found",  // 2, 3
      "File system",                       // 4
      "Protected file",                    // 5
      "File system", "File system", "File system", "File system", "File system",  // 6 to 10
      "Data format",                                                              // 11
      "File system",                                                              // 12
      "Data format",                                                              // 13
      "File system",                                                              // 14
      "Unknown device",                                                           // 15
      "File system", "File system", "File system",                                // 16 to 18
  };
  for (int code = 0; code <= 18; ++code)
    EXPECT_EQ(KindText(KindFromHostCode(code)), expected[code]) << "host code " << code;
  EXPECT_EQ(KindText(KindFromHostCode(30)), "Hard data");
  EXPECT_EQ(KindText(KindFromHostCode(31)), "File system");
}

TEST(FailureKinds, TextsOfTheFifteenKinds) {
  const char* texts[] = {"Hard data",      "Device name",  "Operation",     "File system", "Device offline",
                         "Lost file",      "File name",    "Device full",   "Unknown device", "File not found",
                         "Protected file", "File in use",  "File not open", "Data format", "Line too long"};
  for (int kind = 1; kind <= 15; ++kind)
    EXPECT_EQ(KindText(static_cast<FileErrorKind>(kind)), texts[kind - 1]) << "kind " << kind;

  Failure f = FailureOf([] { FailHost(3, "A\\B"); });
  EXPECT_EQ(f.message, "File not found error in file A\\B");
  EXPECT_EQ(f.code, 1003);
  EXPECT_EQ(f.status, 3);
}

// --------------------------------------------------------------- RunProgram

struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

RunOutcome RunBody(int (*body)(), std::size_t writeLimit = static_cast<std::size_t>(-1), int writeError = ENOSPC) {
  FakeHost host;
  host.writeLimit = writeLimit;
  host.writeError = writeError;
  int status;
  {
    ScopedHost scope(&host);
    status = RunProgramOnTail("", "spral", body);
  }
  return {status, host.Out(), host.Err()};
}

int WritesAndEnds() {
  StandardOutput().Write("done");
  StandardOutput().LineEnd();
  return 0;
}
int EndsWithUsage() {
  StandardOutput().Write("usage");
  return 2;
}
int WritesThenFails() {
  StandardOutput().Write("written before");
  Fail("Something error in file IN", 1234, 5);
}
int WritesMuch() {
  for (int i = 0; i < 100000; ++i) StandardOutput().Write("0123456789");
  return 0;
}

const std::string kReportOfWritesThenFails =
    "\r\n? Error: Something error in file IN\r\n  Error Code 1234, Status  0005\r\n" + kMachineState;

TEST(RunProgram, ExitStatuses) {
  RunOutcome r = RunBody(WritesAndEnds);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "done\r\n");
  EXPECT_EQ(r.err, "");

  r = RunBody(EndsWithUsage);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "usage");

  r = RunBody(WritesThenFails);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "written before" + kReportOfWritesThenFails);
  EXPECT_EQ(r.err, "");
}

TEST(RunProgram, RefusedWriteGivesOneLineOnStandardErrorAndStatusOne) {
  const std::string line = std::string("spral: cannot write to standard output: ") + std::strerror(ENOSPC) + "\n";
  for (std::size_t limit : {0, 3, 70000, 999999}) {
    RunOutcome r = RunBody(WritesMuch, limit);
    EXPECT_EQ(r.status, 1) << "limit " << limit;
    EXPECT_EQ(r.err, line) << "limit " << limit;
    EXPECT_EQ(r.out.size(), limit) << "what the host took stays, nothing more";
  }
  // The failure report itself cannot be written.
  RunOutcome r = RunBody(WritesThenFails, 20);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, line);
  EXPECT_EQ(r.out, ("written before" + kReportOfWritesThenFails).substr(0, 20));
  // Output fits: no line on standard error.
  r = RunBody(WritesAndEnds, 6);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(RunProgram, ClosedPipeEndsQuietly) {
  RunOutcome r = RunBody(WritesMuch, 10, EPIPE);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
}

}  // namespace
