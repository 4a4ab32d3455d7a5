#pragma once

#include "report/failure_report.h"

namespace niblo {

// The whole run; gives the exit status.
int Run();

// Where the run is, for the location line of the failure report.
ReportLocation& Location();

// The plain path formats every field as it goes; the fast path copies the
// same texts from tables. Tests compare the two.
void UseFastPath(bool fast);

}  // namespace niblo
