#pragma once

#include <cstddef>
#include <cstdint>

#include "text/bounded_string.h"

enum class Signedness { Signed, Unsigned };

inline constexpr std::int16_t kNoWidth = 32767;  // stands for width 14
inline constexpr std::int16_t kNoRadix = 32767;  // stands for radix 10

// The text of an integer field: a positive width right-aligns the digits, a
// negative one left-aligns them; zeros pad every radix but 10. False (and an
// empty text) for a radix other than 2, 8, 10, 16 or a width beyond 255.
bool FormatInt(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
               BoundedString& text);

// FormatInt's text copied to `to` (room for 255); gives its length, 0 on failure.
std::size_t FormatIntInto(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
                          char* to);
