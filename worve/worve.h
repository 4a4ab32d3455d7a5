#pragma once

#include "input/file_layer.h"

namespace worve {

// The whole run over the given file layer; gives the exit status. The plain
// path formats every field as it goes; the fast path copies the same texts
// from tables.
int Run(const FileLayer& layer);

// What --help shows, for the build named `program` and its file names.
void ShowUsage(const char* program, bool pathNames);

}  // namespace worve
