#include "in_process.h"

#include "host_swap.h"
#include "report/run_program.h"

int RunInProcess(Host& host, const std::string& tail, const ProgramInfo& program, std::size_t blockSize) {
  ScopedHost scoped(&host, blockSize);
  return RunProgramOnTail(tail, program);
}

int RunInProcess(Host& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                 std::size_t blockSize) {
  return RunInProcess(host, tail, ProgramInfo{"test", body, [] {}, location}, blockSize);
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(),
                       const ReportLocation* location, std::size_t blockSize) {
  int status = RunInProcess(static_cast<Host&>(host), tail, body, location, blockSize);
  return {status, host.Out(), host.Err()};
}
