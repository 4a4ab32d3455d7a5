#pragma once

#include <cstdint>

#include "format/format_int.h"

class Output;

// FormatInt straight to `out`; a failure ends the run (1123 or 1125).
void WriteInt(Output& out, std::uint16_t bits, Signedness signedness, std::int16_t width,
              std::int16_t radix = kNoRadix);
