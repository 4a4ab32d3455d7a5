#pragma once

#include <string>
#include <string_view>

// A word as the user's shell takes it back, for advice to be typed: as it
// is where nothing in it is special there, else in that shell's quotes
// (single quotes for a POSIX shell, double quotes for cmd.exe). Empty when
// it cannot be typed so (a control byte, a byte past ASCII, the quote
// itself), so that the advice names it another way.
std::string ShellWord(std::string_view word, bool commandPrompt);
