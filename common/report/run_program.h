#pragma once

#include "report/failure_report.h"

// Runs a program's body and ends the run as its outcome says: the body's own
// status after a normal end, 1 after the failure report, 1 with one line on
// standard error when standard output refused a write.
int RunProgram(const char* programName, int (*body)(), const ReportLocation* location = nullptr);
