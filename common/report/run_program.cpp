#include "report/run_program.h"

#include <cstring>
#include <string>

#include "host/host.h"
#include "output/output.h"
#include "report/failure_report.h"

namespace {

void WriteErrorLine(const char* programName, int error) {
  std::string line = programName;
  line += ": cannot write to standard output: ";
  line += std::strerror(error);
  line += '\n';
  CurrentHost().Write(kStandardError, line.data(), line.size());
}

}  // namespace

int RunProgram(const char* programName, int (*body)(), const ReportLocation* location) {
  Output& out = StandardOutput();
  try {
    try {
      int status = body();
      out.Flush();
      return status;
    } catch (const Failure& failure) {
      if (failure.route != FailureRoute::Report) throw;
      WriteFailureReport(failure, location);
      out.Flush();
      return 1;
    }
  } catch (const Failure& failure) {
    out.Discard();
    if (failure.route == FailureRoute::OutputLost) WriteErrorLine(programName, failure.status);
    return 1;
  }
}
