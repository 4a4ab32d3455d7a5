#include "report/run_program.h"

#include <cstring>
#include <new>
#include <string>

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"
#include "report/failure_report.h"

namespace {

// Allocates nothing: it may follow a failed allocation.
void WriteErrorLine(const char* programName, int error) {
  Host& host = CurrentHost();
  auto write = [&host](const char* text) { host.Write(kStandardError, text, std::strlen(text)); };
  write(programName);
  write(": cannot write to standard output: ");
  write(std::strerror(error));
  write("\n");
}

template <typename SetTail>
int Run(SetTail&& setTail, const char* programName, int (*body)(), const ReportLocation* location) {
  Output& out = StandardOutput();
  try {
    try {
      setTail();
      int status = body();
      out.Flush();
      return status;
    } catch (const Failure& failure) {
      if (failure.route != FailureRoute::Report) throw;
      WriteFailureReport(failure, location);
    } catch (const std::bad_alloc&) {
      WriteFailureReport("Not enough memory", 1008, 8, location);
    } catch (...) {
      WriteFailureReport("Unexpected failure", 1031, 31, location);
    }
    out.Flush();
    return 1;
  } catch (const Failure& failure) {
    out.Discard();
    if (failure.route == FailureRoute::OutputLost) WriteErrorLine(programName, failure.status);
    return 1;
  }
}

}  // namespace

int RunProgram(int argc, const char* const* argv, const char* programName, int (*body)(),
               const ReportLocation* location) {
  return Run([&] { command::SetTail(command::TailFromArguments(argc, argv)); }, programName, body,
             location);
}

int RunProgramOnTail(std::string_view tail, const char* programName, int (*body)(),
                     const ReportLocation* location) {
  return Run([&] { command::SetTail(tail); }, programName, body, location);
}
