/*
 * Checks how a failure turns into the report text, the message on standard error and the exit
 * status. The first tests write a report straight to an output, or catch the Failure that the
 * throwing helpers raise, and compare its fields. The later ones hand small program bodies to
 * RunProgram or RunProgramOnTail on a FakeHost, which keeps what reached each stream and can
 * refuse writes past a limit. Bodies end by returning a status or by throwing, and the expected
 * bytes are spelled out in full, line ends included. Each run gets a host of its own, so no output
 * carries over from one case to the next.
 */
#include "report/failure_report.h"
#include "report/run_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "command/command.h"
#include "direct_calls.h"
#include "failure/failure.h"
#include "fake_host.h"
#include "niblo.h"
#include "output/output.h"
#include "report_text.h"

namespace {

// Gives the bytes of the report alone, without the handling RunProgram puts around it. With no
// location the report has no " Line ... In ... Of" line. The flush must come before host.Out() is
// read, since text still in the output's buffer has not reached the host.
std::string ReportOf(const Failure& failure, const ReportLocation* location = nullptr) {
  FakeHost host;
  RunState run(host, "");
  WriteFailureReport(run.output, failure, location);
  run.output.Flush();
  return host.Out();
}

// The code is right-aligned in five columns and the status is upper-case hexadecimal of at least
// four digits, left out with its comma when it is 0. Longer numbers widen their field and are not
// cut: 31 gives 001F, 0x12345 gives 12345, and code 123456 stands directly after "Error Code".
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
              std::string("\r\n? Error: ") + c.message + "\r\n" + c.codeLine + "\r\n" + kReportLastLine)
        << c.message << ", " << c.code;
  }
}

// The module name carries blanks up to twelve characters, and they show in the report before the
// line end, so the expected text has to keep them.
TEST(FailureReport, NibloLocationLine) {
  const ReportLocation& location = niblo::Location();
  EXPECT_STREQ(location.program, "NIBLO");
  EXPECT_STREQ(location.module, "NIBLO       ");
  for (int statement : {0, 7, 52, 12345}) {
    // Location() gives a const reference, so the statement number is set on a copy and the
    // program's own location stays as it is.
    ReportLocation at = location;
    at.statement = statement;
    const std::string column = std::to_string(statement);
    // Right-aligns the number in five columns: 52 gets three blanks, 12345 none. The subtraction
    // is unsigned, so a statement of more than five digits would wrap round to a huge count; keep
    // the listed values within five.
    const std::string field = (statement == 0 ? "    0" : std::string(5 - column.size(), ' ') + column);
    EXPECT_EQ(ReportOf({"File not found error in file NOPE", 1002, 2}, &at),
              "\r\n? Error: File not found error in file NOPE\r\n"
              "  Error Code 1002, Status  0002\r\n"
              " Line " + field + " In NIBLO Of NIBLO       \r\n" + kReportLastLine);
  }
}

// The kinds by number, each with its message text.
const std::map<int, std::string> kKindTexts = {
    {1, "Hard data"},       {2, "Device name"},   {3, "Operation"},       {4, "File system"},
    {5, "Device offline"},  {6, "Lost file"},     {7, "File name"},       {8, "Device full"},
    {9, "Unknown device"},  {10, "File not found"}, {11, "Protected file"}, {12, "File in use"},
    {13, "File not open"},  {14, "Data format"},  {15, "Line too long"},
};

TEST(FailureKinds, EachKindNamesItsText) {
  for (const auto& [kind, text] : kKindTexts) {
    // The init capture makes a plain variable of the structured binding, which some compilers
    // cannot capture directly. The code 1234 belongs to no kind, which shows that the text follows
    // from the kind alone and that the code is passed through.
    Failure f = FailureOf([kind = kind] { FailFile(static_cast<FileErrorKind>(kind), 1234, "NAME.TXT"); });
    EXPECT_EQ(f.message, text + " error in file NAME.TXT") << "kind " << kind;
    EXPECT_EQ(f.code, 1234);
    EXPECT_EQ(f.status, 0);
  }
}

// A host refusal: the kind follows from the host's code, grouped here by the
// kind each code gives; the code is 1000 more, the status the host's code.
TEST(FailureKinds, HostCodeSelectsTheKind) {
  struct Group {
    std::vector<int> hostCodes;
    int kind;
  };
  const Group groups[] = {
      {{1}, 2}, {{2, 3}, 10}, {{5}, 11}, {{11, 13}, 14}, {{15}, 9}, {{30}, 1}, {{32}, 12},
  };
  // Collects the codes the groups cover, so that the closing loop can expect kind 4 of the
  // remaining ones below 90.
  std::set<int> named;
  // Host code 2, for example, must give "File not found error in file A\B", code 1002 and status
  // 2. The backslash in the name shows that a path goes into the message unchanged.
  auto expectKind = [](int code, int kind) {
    Failure f = FailureOf([code] { FailHost(code, "A\\B"); });
    EXPECT_EQ(f.message, kKindTexts.at(kind) + " error in file A\\B") << "host code " << code;
    EXPECT_EQ(f.code, 1000 + code);
    EXPECT_EQ(f.status, code);
  };
  for (const Group& g : groups) {
    for (int code : g.hostCodes) {
      named.insert(code);
      expectKind(code, g.kind);
    }
  }
  // Every other code, this host's own 31 among them, is a file system error.
  for (int code = 0; code < 90; ++code)
    if (!named.contains(code)) expectKind(code, 4);
}

// --------------------------------------------------------------- RunProgram

struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs one body as the program "spral" on a fresh host. The default limit is the largest size_t,
// in effect no limit, and writeRefusal matters only once a limit is reached. With errorApart
// false, standard error counts as going to the same place as standard output, which changes what a
// failure tells there.
RunOutcome RunBody(int (*body)(RunState&), std::size_t writeLimit = static_cast<std::size_t>(-1), HostRefusal writeRefusal = fake_refusal::kDiskFull,
                   bool errorApart = false, const std::string& tail = "") {
  FakeHost host;
  host.writeLimit = writeLimit;
  host.writeRefusal = writeRefusal;
  if (errorApart) host.SeparateStandardError();
  const int status =
      RunProgramOnTail(host, tail, {"spral", body, [](Output& out, const Host::Conventions&) { out.Write("usage\r\n"); }});
  return {status, host.Out(), host.Err()};
}

int WritesAndEnds(RunState& run) {
  run.output.Write("done");
  run.output.LineEnd();
  return 0;
}
// Leaves its text unflushed and without a line end, so the caller sees it only if the run flushes
// at its end.
int EndsWithUsage(RunState& run) {
  run.output.Write("usage");
  return 2;
}
// Needs no return, because Fail leaves by throwing. The text written first must still come out
// ahead of the report.
int WritesThenFails(RunState& run) {
  run.output.Write("written before");
  Fail("Something error in file IN", 1234, 5);
}
// Writes a million bytes, more than the largest limit used with it, 999999, where just the last
// byte is refused.
int WritesMuch(RunState& run) {
  for (int i = 0; i < 100000; ++i) run.output.Write("0123456789");
  return 0;
}

const std::string kReportOfWritesThenFails =
    "\r\n? Error: Something error in file IN\r\n  Error Code 1234, Status  0005\r\n" + kReportLastLine;

// A returned status is passed on as it is, while a thrown Failure becomes status 1, whatever
// status the Failure itself carries (5 here).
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
  const std::string line = std::string("spral: cannot write to standard output: the disk is full\n");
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
  // "written before" takes 14 of the 20 bytes, so the host keeps that and the first six of the
  // report, up to "? Er".
  EXPECT_EQ(r.out, ("written before" + kReportOfWritesThenFails).substr(0, 20));
  // Output fits: no line on standard error.
  r = RunBody(WritesAndEnds, 6);
  // "done" and its line end are exactly 6 bytes: a write that just reaches the limit is not
  // refused.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

int RunsOutOfMemory(RunState& run) {
  run.output.Write("before");
  throw std::bad_alloc();
}
int ThrowsSomethingElse(RunState&) { throw std::runtime_error("not ours"); }
int ThrowsNoException(RunState&) { throw 42; }

// Exceptions other than Failure get a report too. Lack of memory has its own message and code; the
// rest share one text, in which the exception's own words do not appear, and a thrown int is
// caught as well.
TEST(RunProgram, UnexpectedEscapesEndWithTheReport) {
  RunOutcome r = RunBody(RunsOutOfMemory);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "before\r\n? Error: Not enough memory\r\n  Error Code 1008, Status  0008\r\n" + kReportLastLine);
  EXPECT_EQ(r.err, "");
  for (int (*body)(RunState&) : {ThrowsSomethingElse, ThrowsNoException}) {
    r = RunBody(body);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\r\n? Error: Unexpected failure\r\n  Error Code 1031, Status  001F\r\n" + kReportLastLine);
  }
}

// The tail is set up inside the run: a tail too long is the report, and the
// arguments' size costs nothing.
TEST(RunProgram, TailFromTheArguments) {
  // Static, so that the lambda below can use it without a capture; only a lambda without captures
  // converts to the function pointer a program body is.
  static std::string seen;
  auto firstParameter = [](RunState& run) {
    BoundedString text(128);
    // "(none)" tells a body that ran and found no parameter from one that never ran, which leaves
    // the string empty.
    seen = run.tail.NextParam(128, text) ? text.Str() : "(none)";
    return 0;
  };
  const std::string huge(1 << 20, 'A');
  const std::string fits(126, 'B');  // with its blank and the one appended: 128
  const std::string full(127, 'C');  // its blank brings it to the capacity
  struct TailCase {
    std::vector<const char*> args;
    int status;
    const char* seen;
  };
  // An argument holding a blank comes back as one parameter, as "x y" shows. The blank and 126
  // characters make 127, and a further " C" would bring 129, past the 128 the tail holds, so that
  // run ends with the report before its body starts.
  const TailCase cases[] = {
      {{"prog", "x y", "z"}, 0, "x y"},
      {{"prog"}, 0, "(none)"},
      {{"prog", fits.c_str()}, 0, fits.c_str()},
      {{"prog", fits.c_str(), "C"}, 1, ""},
      {{"prog", full.c_str(), "D"}, 1, ""},
      {{"prog", huge.c_str()}, 1, ""},
      {{"prog", "a", huge.c_str(), huge.c_str()}, 1, ""},
  };
  for (const TailCase& c : cases) {
    FakeHost host;
    // The variable outlives each case, so without this a run that fails early would show the
    // parameter of the one before.
    seen.clear();
    int status = RunProgram(static_cast<int>(c.args.size()), c.args.data(),
                            {"spral", firstParameter, [](Output&, const Host::Conventions&) {}}, host);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(seen, c.seen);
    if (c.status == 1) {
      EXPECT_EQ(host.Out(), "\r\n? Error: Lstring Too Long in Intrinsic Procedure\r\n  Error Code 2151\r\n" +
                                kReportLastLine);
    }
  }
}

// Where SIGPIPE is ignored, a pipe without a reader is a refused write like
// any other, told as cat tells it: in the host's words.
TEST(RunProgram, ClosedPipeIsTold) {
  RunOutcome r = RunBody(WritesMuch, 10, fake_refusal::kReaderGone);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "spral: cannot write to standard output: the reader has gone\n");
}

// Each run holds its own output, tail and settings: a run that ends with
// bytes still buffered, a tail half read and its own block size leaves
// none of them to the next run.
int ReadsOneParameterAndWritesMuch(RunState& run) {
  BoundedString text(16);
  run.tail.NextParam(16, text);
  run.output.Write(text.View());
  run.output.LineEnd();
  // Only the first run takes this way: it writes half a million bytes, far past its host's limit
  // of 1000, and so ends in the midst of its output.
  if (text.View() == "first") {
    for (int i = 0; i < 50000; ++i) run.output.Write("0123456789");
    Fail("Something error in file IN", 1234);
  }
  // Prints the block size the run sees, so that a setting left over from the run before would show
  // in the output.
  run.output.Write(std::to_string(run.input.Context().blockSize));
  return 0;
}

TEST(RunProgram, ARunLeavesNothingToTheNext) {
  const ProgramInfo program{"spral", ReadsOneParameterAndWritesMuch, [](Output&, const Host::Conventions&) {}};
  FakeHost first;
  first.writeLimit = 1000;  // refused with the buffer full
  // The parameter "second" is never read and the block size is 7. The run after it gives no
  // settings and must see its own tail and the default size.
  EXPECT_EQ(RunProgramOnTail(first, " first second", program, {.blockSize = 7}), 1);
  FakeHost next;
  EXPECT_EQ(RunProgramOnTail(next, " again", program), 0);
  EXPECT_EQ(next.Out(), "again\r\n" + std::to_string(ByteSource::kBufferSize));
  EXPECT_EQ(next.Err(), "");
}

// The report is also told on standard error, in one line, where that is
// not where standard output goes.
// Advice is added where the failure is caught on its way out.
int FailsAdvised(RunState&) {
  // Catching by reference and rethrowing with a bare throw keeps the same Failure object, so the
  // advice set here goes out with it.
  try {
    Fail("Something error in file A\x01\xe9", 1234, 5);
  } catch (Failure& failure) {
    failure.advice = "what to do";
    throw;
  }
}
int FailsWithControlBytes(RunState&) { Fail("Something error in file \x01\xe9", 1234); }

TEST(RunProgram, FailureToldOnStandardErrorWhenApart) {
  struct Case {
    int (*body)(RunState&);
    std::string line;
  };
  // The line on standard error leaves out the status, adds advice after a semicolon, and writes
  // the bytes 01 and E9 as \x01 and \xE9 in visible characters.
  const Case cases[] = {
      {WritesThenFails, "spral: Something error in file IN (error code 1234)\n"},
      {FailsAdvised, "spral: Something error in file A\\x01\\xE9 (error code 1234); what to do\n"},
      {FailsWithControlBytes, "spral: Something error in file \\x01\\xE9 (error code 1234)\n"},
      {RunsOutOfMemory, "spral: Not enough memory (error code 1008)\n"},
      {ThrowsNoException, "spral: Unexpected failure (error code 1031)\n"},
  };
  for (const Case& c : cases) {
    RunOutcome apart = RunBody(c.body, static_cast<std::size_t>(-1), fake_refusal::kDiskFull, true);
    RunOutcome shared = RunBody(c.body);
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(apart.err, c.line);
    // Standard error shows where standard output does: the advice alone.
    EXPECT_EQ(shared.err, c.body == FailsAdvised ? "spral: what to do\n" : "");
    // The report must not depend on where standard error goes, and the advice is not part of it.
    EXPECT_EQ(apart.out, shared.out) << "the report stays on standard output as it was";
    EXPECT_NE(apart.out.find("? Error: "), std::string::npos);
  }
  // Standard output refused the report: only that is told.
  RunOutcome lost = RunBody(WritesThenFails, 3, fake_refusal::kDiskFull, true);
  EXPECT_EQ(lost.err, std::string("spral: cannot write to standard output: the disk is full\n"));
}

// The banner is still in the output's buffer when the failure is thrown, which is why it can be
// dropped: bytes written here would land in the very file being read.
int WritesThenFindsItsOutputIsItsInput(RunState& run) {
  run.output.Write("banner\r\n");
  FailInputIsOutput("G.BIN");
}

TEST(RunProgram, InputThatIsOutputGetsNothingOnStandardOutput) {
  RunOutcome apart = RunBody(WritesThenFindsItsOutputIsItsInput, static_cast<std::size_t>(-1), fake_refusal::kDiskFull, true);
  EXPECT_EQ(apart.status, 1);
  EXPECT_EQ(apart.out, "") << "the banner is dropped too";
  EXPECT_EQ(apart.err,
            "spral: File in use error in file G.BIN (error code 1032): standard output is the input file; nothing "
            "written\n");
  // Standard error into the same file: nothing there either.
  RunOutcome shared = RunBody(WritesThenFindsItsOutputIsItsInput);
  EXPECT_EQ(shared.status, 1);
  EXPECT_EQ(shared.out, "");
  // With both streams going to one place, the status alone tells of the failure.
  EXPECT_EQ(shared.err, "");
}

// The body writes "done", so that text means the option was not taken and the program ran as
// usual. An option counts only after exactly one blank, in lower case and in full; one blank after
// it is allowed, a tab is not.
TEST(RunProgram, HelpAndVersionOnlyAsTheOneArgument) {
  struct Case {
    std::string tail;
    std::string out;
  };
  const Case cases[] = {
      {" --help", "usage\r\n"},
      {" --version", "spral (dosfileutils) " DOSFILEUTILS_VERSION "\r\n"},
      {" --help x", "done\r\n"},
      {" --help ", "usage\r\n"},  // as cmd.exe hands on "spral --help | more"
      {" --help\t", "done\r\n"},
      {"  --help", "done\r\n"},
      {" --HELP", "done\r\n"},
      {" -h", "done\r\n"},
      {" --versio", "done\r\n"},
  };
  for (const Case& c : cases) {
    RunOutcome r = RunBody(WritesAndEnds, static_cast<std::size_t>(-1), fake_refusal::kDiskFull, true, c.tail);
    EXPECT_EQ(r.status, 0) << c.tail;
    EXPECT_EQ(r.out, c.out) << c.tail;
    EXPECT_EQ(r.err, "") << c.tail;
  }
  // On the real arguments, the same.
  for (const char* option : {"--help", "--version"}) {
    FakeHost host;
    const char* argv[] = {"spral", option};
    // This body fails with status 1, so a status of 0 shows that the option was answered without
    // running it.
    const ProgramInfo program{"spral", WritesThenFails,
                              [](Output& out, const Host::Conventions&) { out.Write("usage"); }};
    EXPECT_EQ(RunProgram(2, argv, program, host), 0);
    EXPECT_EQ(host.Out(), std::string(option) == "--help" ? "usage" : "spral (dosfileutils) " DOSFILEUTILS_VERSION "\r\n");
  }
}

}  // namespace
