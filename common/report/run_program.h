#pragma once

#include <string_view>

#include "report/failure_report.h"

// Runs a program on its arguments and ends the run as its outcome says: the
// body's own status after a normal end, 1 after the failure report, 1 with
// one line on standard error when standard output refused a write. Nothing
// escapes: an exhausted memory or any other unexpected exception ends with
// the failure report too.
int RunProgram(int argc, const char* const* argv, const char* programName, int (*body)(),
               const ReportLocation* location = nullptr);
// The same on a command tail as typed after the program name (for runs in
// one process).
int RunProgramOnTail(std::string_view tail, const char* programName, int (*body)(),
                     const ReportLocation* location = nullptr);
