#pragma once

#include "input/file_layer.h"
#include "output/output.h"
#include "report/failure_report.h"
#include "run/run_state.h"

namespace niblo {

// The whole run, its names read through `layer`; gives the exit status. The plain
// path formats every field as it goes; the fast path copies the same texts
// from tables.
int Run(RunState& run, const FileLayer& layer);

// What --help shows.
void ShowUsage(Output& out, const Host::Conventions& conventions);

// Where a run starts, for the location line of the failure report; the run
// keeps where it is.
const ReportLocation& Location();

}  // namespace niblo
