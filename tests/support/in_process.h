#pragma once

#include <cstddef>
#include <string>

#include "report/failure_report.h"
#include "fake_host.h"

struct RunResult {
  int status;
  std::string out;  // standard output as written
  std::string err;
};

// Runs a program's body in this process on `host`, with `tail` as the
// command tail as typed after the program name (its first character is the
// separating blank) and reads of `blockSize` bytes.
RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(),
                       const ReportLocation* location = nullptr, std::size_t blockSize = 512);

// Text with CR LF line ends, for writing expected output readably.
std::string Dos(const std::string& lines);
