// A file of a low folder that includes one above it: the layer check must
// refuse it.
#pragma once

#include <string>

#include "report/run_program.h"
#include "text/bounded_string.h"
