#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "command/command.h"
#include "host/host.h"
#include "input/byte_source.h"
#include "input/run_input.h"
#include "kernels/kernels.h"
#include "output/output.h"
#include "run/report_location.h"

// How a run is set up. A built program takes the defaults; tests and fuzz
// targets ask for others.
struct RunSettings {
  // Bytes one host read asks for, kept within 1 and ByteSource::kBufferSize.
  std::size_t blockSize = ByteSource::kBufferSize;
  // None: DefaultWriterMode().
  std::optional<OutputWriterMode> writerMode = std::nullopt;
  // A level the machine runs (PlainKernels() for the plain ones); none:
  // DefaultKernels().
  const Kernels* kernels = nullptr;
};

// The program a run is of.
struct ProgramIdentity {
  const char* name = "";  // as typed at the shell: it leads every line on standard error
  // For a program whose report says where it was: the location it starts at.
  const ReportLocation* location = nullptr;
};

// Everything one run of a program holds, made for the run and dropped after
// it: the program's name and where it is, the host it talks to, its
// kernels, its standard output, its command tail and what its readers
// share. The program reaches all of it through the one RunState it is
// given.
class RunState {
 public:
  RunState(Host& host, std::string_view tail, const RunSettings& settings = {}, const ProgramIdentity& program = {});
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  const char* const programName;
  // None for a program whose report does not say where it was.
  std::optional<ReportLocation> location;
  Host& host;
  const Kernels& kernels;
  Output output;
  command::Tail tail;
  RunInput input;
};
