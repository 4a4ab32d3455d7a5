#include "in_process.h"

#include "report/run_program.h"
#include "scoped_host.h"

int RunInProcess(Host& host, const std::string& tail, const ProgramInfo& program, std::size_t blockSize) {
  ScopedHost scoped(&host, blockSize);
  return RunProgramOnTail(tail, program);
}

int RunInProcess(Host& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                 const RunSettings& settings) {
  ScopedHost scoped(&host, settings);
  return RunProgramOnTail(tail, ProgramInfo{"test", body, [] {}, location});
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                       const RunSettings& settings) {
  int status = RunInProcess(static_cast<Host&>(host), tail, body, location, settings);
  return {status, host.Out(), host.Err()};
}

int RunInProcess(Host& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                 std::size_t blockSize) {
  return RunInProcess(host, tail, body, location, RunSettings{.blockSize = blockSize});
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                       std::size_t blockSize) {
  return RunInProcess(host, tail, body, location, RunSettings{.blockSize = blockSize});
}
