#pragma once

#include <string_view>

#include "failure/failure.h"
#include "run/report_location.h"

class Output;

// Writes the failure report to `out` (not flushed). It allocates
// nothing, so it can report that memory ran out.
void WriteFailureReport(Output& out, std::string_view message, int code, int status, const ReportLocation* location);
void WriteFailureReport(Output& out, const Failure& failure, const ReportLocation* location);
