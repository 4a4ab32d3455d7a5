#pragma once

#include <string_view>

#include "run/run_state.h"

// How a program is run once for each of many files, for the advice.
struct OneFileARun {
  const char* doesWhat;     // "dumps one file a run"
  const char* pattern;      // the files: "*.BIN"
  std::string_view options; // after the file's name, as typed: "" or "/T4"
  const char* outputSuffix; // added to the file's name for its output (POSIX form)
};

// After a run's output, one line on standard error when its command tail
// holds more than the program read: what was left, and how to run it for
// each file in the user's shell, under the run's program name. `fromNextWord`: the rest of the last
// word read has been told already (a / that split it). Output and status
// stay as they are.
void TellUnreadParameters(RunState& run, const OneFileARun& form, bool fromNextWord);
