#pragma once

#include <cstdint>

#include "text/bounded_string.h"

namespace spral {

inline constexpr std::int16_t kColumnLimit = 250;

struct Parameters {
  BoundedString fileName{64};
  std::int16_t tabWidth = 8;
  bool stop = false;  // the parameters were unusable: open nothing
  int status = 0;     // exit status when stopped
};

void ReadParameters(Parameters& parameters);
void ShowHelp(Parameters& parameters);
// `destination` receives `source` with its tabs expanded to stops every
// `width` columns; nothing reaches column `limit`.
void ExpandTabs(std::int16_t width, const BoundedString& source, BoundedString& destination,
                std::int16_t limit);

// The whole run; gives the exit status.
int Run();

// The plain path reads every line through ReadLine and SkipLine; the fast
// path expands lines in place in the input buffer. Tests compare the two.
void UseFastPath(bool fast);

}  // namespace spral
