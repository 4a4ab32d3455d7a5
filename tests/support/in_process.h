#pragma once

#include <cstddef>
#include <string>

#include "fake_host.h"
#include "host/host.h"
#include "report/failure_report.h"
#include "report/run_program.h"
#include "run/run_state.h"

struct RunResult {
  int status;
  std::string out;  // standard output as written
  std::string err;
};

// A body run in this process: the program's Run on its file layer.
using Body = int (*)(RunState& run);

// Runs a program's body in this process on `host`, with `tail` as the
// command tail as typed after the program name (its first character is the
// separating blank) and reads of `blockSize` bytes. Gives the run's status.
int RunInProcess(Host& host, const std::string& tail, Body body, const ReportLocation* location = nullptr,
                 std::size_t blockSize = 512);
// The same, with the program's --help and the name it shows on standard error.
int RunInProcess(Host& host, const std::string& tail, const ProgramInfo& program, std::size_t blockSize = 512);
// The same on a fake host, with what it captured.
RunResult RunInProcess(FakeHost& host, const std::string& tail, Body body, const ReportLocation* location = nullptr,
                       std::size_t blockSize = 512);
// Either with other settings for the run.
int RunInProcess(Host& host, const std::string& tail, Body body, const ReportLocation* location,
                 const RunSettings& settings);
RunResult RunInProcess(FakeHost& host, const std::string& tail, Body body, const ReportLocation* location,
                       const RunSettings& settings);
