#pragma once

#include <string_view>

#include "failure/failure.h"

class Output;

// Where a program was when it failed: NIBLO's report names the statement
// under way.
struct ReportLocation {
  const char* program;  // "NIBLO"
  const char* module;   // 12 characters
  int statement = 0;
};

// Writes the failure report to `out` (not flushed). It allocates
// nothing, so it can report that memory ran out.
void WriteFailureReport(Output& out, std::string_view message, int code, int status, const ReportLocation* location);
void WriteFailureReport(Output& out, const Failure& failure, const ReportLocation* location);
