#pragma once

#include "input/file_layer.h"
#include "output/output.h"
#include "run/run_state.h"

namespace worve {

// The whole run, its names read through `layer`; gives the exit status. The plain
// path formats every field as it goes; the fast path copies the same texts
// from tables.
int Run(RunState& run, const FileLayer& layer);

// What --help shows, for the build named `program` and its file names.
void ShowUsage(Output& out, const Host::Conventions& conventions, const char* program, bool pathNames);

}  // namespace worve
