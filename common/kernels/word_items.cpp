#include "kernels/word_items.h"

#include "format/format_int.h"

namespace word_items {
namespace {

std::uint64_t PackText(const char* text, std::size_t n) {
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < n; ++i) packed |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
  return packed;
}

// The text of `value` right-aligned in a field of `width`.
std::uint64_t Field(int value, std::int16_t width) {
  char text[8];
  const std::size_t n = FormatIntInto(static_cast<std::uint16_t>(value), Signedness::Signed, width, kNoRadix, text);
  return PackText(text, n);
}

}  // namespace

// Made from the formatter the plain path uses, once, before the run.
const FieldPieces kPieces = [] {
  FieldPieces pieces{};
  for (int h = 1; h <= static_cast<int>(kMostHundreds); ++h) {
    for (int negative = 0; negative < 2; ++negative)
      pieces.hundreds[h][negative] = static_cast<std::uint32_t>(Field(negative ? -h : h, 4));
  }
  for (int n = 0; n < 100; ++n) {
    // The last two digits of 100 + n: n with a leading zero.
    pieces.lastTwo[n] = static_cast<std::uint16_t>(Field(100 + n, 3) >> 8);
    for (int negative = 0; negative < 2; ++negative) pieces.small[n][negative] = Field(negative ? -n : n, 6);
  }
  return pieces;
}();

}  // namespace word_items
