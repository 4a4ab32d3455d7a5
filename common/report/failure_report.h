#pragma once

#include "report/failure.h"

// Where a program was when it failed: NIBLO's report names the statement
// under way.
struct ReportLocation {
  const char* program;  // "NIBLO"
  const char* module;   // 12 characters
  int statement = 0;
};

// Writes the failure report to standard output (not flushed).
void WriteFailureReport(const Failure& failure, const ReportLocation* location);
