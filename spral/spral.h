#pragma once

#include <cstdint>

#include "expand_plain.h"
#include "line_limits.h"
#include "input/file_layer.h"
#include "output/output.h"
#include "run/run_state.h"
#include "text/bounded_string.h"

namespace spral {

struct Parameters {
  BoundedString fileName{64};
  std::int16_t tabWidth = 8;
  bool widthGiven = false;  // a second parameter set tabWidth
  bool stop = false;  // the parameters were unusable: open nothing
  int status = 0;     // exit status when stopped
};

void ReadParameters(RunState& run, Parameters& parameters);
// The help box, for spral alone and for --help, for the user's system.
void WriteHelpBox(Output& out, const Host::Conventions& conventions);

// The whole run, its names read through `layer`; gives the exit status. The plain
// path reads every line through ReadLine and SkipLine; the fast path expands
// lines straight from the input buffer.
int Run(RunState& run, const FileLayer& layer);

}  // namespace spral
