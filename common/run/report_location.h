#pragma once

// Where a program was when it failed: NIBLO's report names the statement
// under way.
struct ReportLocation {
  const char* program;  // "NIBLO"
  const char* module;   // 12 characters
  int statement = 0;
};
