#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "command/command.h"
#include "host/host.h"
#include "input/byte_source.h"
#include "input/run_input.h"
#include "input/vector_level.h"
#include "output/output.h"

// How a run is set up. A built program takes the defaults; tests and fuzz
// targets ask for others.
struct RunSettings {
  // Bytes one host read asks for, kept within 1 and ByteSource::kBufferSize.
  std::size_t blockSize = ByteSource::kBufferSize;
  // The fast paths, or the plain paths alone (they write the same bytes).
  bool fastPaths = true;
  OutputWriterMode writerMode = BuildWriterMode();
  // None: DefaultVectorLevel(). A level the machine lacks gives way to it.
  std::optional<VectorLevel> vectorLevel = std::nullopt;
};

// Everything one run of a program holds, made for the run and dropped after
// it: the host it talks to, its settings, its standard output, its command
// tail and what its readers share. The program reaches all of it through
// the one RunState it is given.
class RunState {
 public:
  RunState(Host& host, std::string_view tail, const RunSettings& settings = {});
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  Host& host;
  const bool fastPaths;
  const VectorLevel vectorLevel;  // the one in use
  Output output;
  command::Tail tail;
  RunInput input;
};
