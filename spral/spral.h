#pragma once

#include <cstdint>

#include "expand_plain.h"
#include "input/file_layer.h"
#include "text/bounded_string.h"

namespace spral {

// How LF text is given CR LF line ends on its way in, in the user's shell.
inline constexpr const char* kLfTextAtShell = "sed 's/$/\\r/' FILE | spral CON";
inline constexpr const char* kLfTextAtCommandPrompt = "find /v \"\" < FILE | spral CON";

inline constexpr std::int16_t kColumnLimit = 250;

struct Parameters {
  BoundedString fileName{64};
  std::int16_t tabWidth = 8;
  bool stop = false;  // the parameters were unusable: open nothing
  int status = 0;     // exit status when stopped
};

void ReadParameters(Parameters& parameters);
// The help box, for spral alone and for --help.
void WriteHelpBox();
void ShowHelp(Parameters& parameters);

// The whole run over the given file layer; gives the exit status. The plain
// path reads every line through ReadLine and SkipLine; the fast path expands
// lines straight from the input buffer.
int Run(const FileLayer& layer);

}  // namespace spral
