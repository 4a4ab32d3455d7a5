#pragma once

#include <string_view>

#include "run/run_state.h"

// After a dump that read a file by a name other than the one meant, one line
// on standard error says which file it read and why (`doubt`, from the dump's
// opening steps); nothing when `doubt` is empty. Standard output is written
// out first, so that the line comes after the dump. `done` says what the
// run did with the file.
void TellNameRead(RunState& run, std::string_view name, std::string_view doubt, std::string_view done = "dumped");
