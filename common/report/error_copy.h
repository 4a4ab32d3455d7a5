#pragma once

#include <string_view>

// The one line on standard error that repeats what standard output was told
// (a failure report, a usage line), for a user whose standard output goes
// elsewhere: "PROGRAM: MESSAGE (error code N)DETAIL; ADVICE", without the
// code when it is 0. Where standard error shows what standard output does,
// the line is the advice alone, or nothing.
void TellCopy(const char* programName, std::string_view message, int code, std::string_view detail,
              std::string_view advice);
