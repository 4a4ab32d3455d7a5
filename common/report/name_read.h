#pragma once

#include <string_view>

#include "text/bounded_string.h"

// After a dump that read a file by a name other than the one meant, one line
// on standard error says which file it read and why (`doubt`, from the dump's
// opening steps); nothing when `doubt` is empty. Standard output is written
// out first, so that the line comes after the dump.
void TellNameRead(const char* programName, const BoundedString& name, std::string_view doubt);
