/*
 * Funnels the RunInProcess overloads into RunProgramOnTail. Those that take a block size wrap it
 * in a RunSettings, and those that take a FakeHost add its captured output to the status.
 */
#include "in_process.h"

#include "report/run_program.h"

int RunInProcess(Host& host, const std::string& tail, const ProgramInfo& program, std::size_t blockSize) {
  return RunProgramOnTail(host, tail, program, RunSettings{.blockSize = blockSize});
}

int RunInProcess(Host& host, const std::string& tail, Body body, const ReportLocation* location,
                 const RunSettings& settings) {
  return RunProgramOnTail(host, tail, ProgramInfo{"test", body, [](Output&, const Host::Conventions&) {}, location}, settings);
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, Body body, const ReportLocation* location,
                       const RunSettings& settings) {
  // The cast selects the overload for a plain Host; without it the call would resolve to this same
  // function.
  int status = RunInProcess(static_cast<Host&>(host), tail, body, location, settings);
  // The fake host does not clear its capture between runs, so a second run on it returns the
  // output of both.
  return {status, host.Out(), host.Err()};
}

int RunInProcess(Host& host, const std::string& tail, Body body, const ReportLocation* location,
                 std::size_t blockSize) {
  return RunInProcess(host, tail, body, location, RunSettings{.blockSize = blockSize});
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, Body body, const ReportLocation* location,
                       std::size_t blockSize) {
  return RunInProcess(host, tail, body, location, RunSettings{.blockSize = blockSize});
}
