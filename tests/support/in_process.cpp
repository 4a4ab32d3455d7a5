#include "in_process.h"

#include "input/byte_source.h"
#include "report/run_program.h"

int RunInProcess(Host& host, const std::string& tail, int (*body)(), const ReportLocation* location,
                 std::size_t blockSize) {
  InstallHost(&host);
  ResetStandardSources();
  SetBlockSize(blockSize);
  int status = RunProgramOnTail(tail, "test", body, location);
  SetBlockSize(ByteSource::kBufferSize);
  InstallHost(nullptr);
  ResetStandardSources();
  return status;
}

RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(),
                       const ReportLocation* location, std::size_t blockSize) {
  int status = RunInProcess(static_cast<Host&>(host), tail, body, location, blockSize);
  return {status, host.Out(), host.Err()};
}
