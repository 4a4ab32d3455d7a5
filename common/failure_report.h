#pragma once

#include "failure.h"

// Where a program was when it failed: NIBLO's report names the statement
// under way.
struct ReportLocation {
  const char* program;  // "NIBLO"
  const char* module;   // 12 characters
  int statement = 0;
};

// Writes the failure report to standard output (not flushed).
void WriteFailureReport(const Failure& failure, const ReportLocation* location);

// Runs a program's body and ends the run as its outcome says: the body's own
// status after a normal end, 1 after the failure report, 1 with one line on
// standard error when standard output refused a write.
int RunProgram(const char* programName, int (*body)(), const ReportLocation* location = nullptr);
