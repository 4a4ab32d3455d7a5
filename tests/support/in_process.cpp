#include "in_process.h"

#include "input/byte_source.h"
#include "command/command.h"
#include "host/host.h"
#include "report/run_program.h"

RunResult RunInProcess(FakeHost& host, const std::string& tail, int (*body)(),
                       const ReportLocation* location, std::size_t blockSize) {
  InstallHost(&host);
  ResetStandardSources();
  SetBlockSize(blockSize);
  command::SetTail(tail);
  int status = RunProgram("test", body, location);
  SetBlockSize(ByteSource::kBufferSize);
  InstallHost(nullptr);
  ResetStandardSources();
  return {status, host.Out(), host.Err()};
}

std::string Dos(const std::string& lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}
