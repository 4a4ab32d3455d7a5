#pragma once

#include <string_view>

#include "report/failure_report.h"
#include "run/run_state.h"

// What RunProgram needs to know of a program.
struct ProgramInfo {
  const char* name;  // as typed at the shell: it leads every line on standard error
  int (*body)(RunState& run);
  // Writes what --help shows, in the words of the user's system.
  void (*usage)(Output& out, const Host::Conventions& conventions);
  // For a program whose report says where it was: where each run starts.
  const ReportLocation* location = nullptr;
};

// Runs a program on its arguments and ends the run as its outcome says: the
// body's own status after a normal end, 1 after the failure report, 1 with
// one line on standard error when standard output refused a write. The
// failure report is also told in one line on standard error, unless that is
// where standard output goes. Nothing escapes: an exhausted memory or any
// other unexpected exception ends with the failure report too.
//
// "--help" or "--version" as the only argument writes the usage or the
// version instead of running the body, with status 0.
int RunProgram(int argc, const char* const* argv, const ProgramInfo& program, Host& host = SystemHost());
// The same on `host`, with a command tail as typed after the program name
// and the settings given (for runs in one process); " --help" and
// " --version" are the only arguments above.
int RunProgramOnTail(Host& host, std::string_view tail, const ProgramInfo& program, const RunSettings& settings = {});
