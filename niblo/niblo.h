#pragma once

#include "input/file_layer.h"
#include "report/failure_report.h"

namespace niblo {

// The whole run over the given file layer; gives the exit status. The plain
// path formats every field as it goes; the fast path copies the same texts
// from tables.
int Run(const FileLayer& layer);

// What --help shows.
void ShowUsage();

// Where the run is, for the location line of the failure report.
ReportLocation& Location();

}  // namespace niblo
