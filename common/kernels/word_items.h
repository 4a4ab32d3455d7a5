#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The items of a dump of 16-bit words, one at a time: the value's view, the
// value in a field of 6, two blanks.
namespace word_items {

inline constexpr std::size_t kItemWidth = 9;

// The value of a record: two bytes, low byte first.
inline std::int16_t ValueOf(const unsigned char* record) {
  return static_cast<std::int16_t>(record[0] | (record[1] << 8));
}

// The character shown for a value: itself when printable, else a dot.
inline char ViewOf(std::int16_t value) { return value < 32 || value > 126 ? '.' : static_cast<char>(value); }

// The text of a value's field of width 6, in pieces small enough to stay in
// the first-level cache: for a magnitude of 100 or more, its hundreds with
// the sign in 4 characters and its last two digits; below 100, all 6. The
// hundreds of 32768 are the most.
inline constexpr std::size_t kMostHundreds = 32768 / 100;
struct FieldPieces {
  std::uint32_t hundreds[kMostHundreds + 1][2];  // [magnitude / 100][negative]
  std::uint16_t lastTwo[100];
  std::uint64_t small[100][2];  // [magnitude][negative]
};

// `magnitude` with its sign, right-aligned in `width` characters packed with
// the first in the low byte.
constexpr std::uint64_t PackedField(std::uint32_t magnitude, bool negative, int width) {
  char text[8] = {};
  int at = width;
  do {
    text[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) text[--at] = '-';
  while (at > 0) text[--at] = ' ';
  std::uint64_t packed = 0;
  for (int i = 0; i < width; ++i) packed |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
  return packed;
}

// Made when the program is built: nothing to do at its start.
constexpr FieldPieces MakePieces() {
  FieldPieces pieces{};
  for (std::uint32_t h = 1; h <= kMostHundreds; ++h)
    for (int negative = 0; negative < 2; ++negative)
      pieces.hundreds[h][negative] = static_cast<std::uint32_t>(PackedField(h, negative, 4));
  for (std::uint32_t n = 0; n < 100; ++n) {
    pieces.lastTwo[n] = static_cast<std::uint16_t>(PackedField(100 + n, false, 3) >> 8);
    for (int negative = 0; negative < 2; ++negative) pieces.small[n][negative] = PackedField(n, negative && n != 0, 6);
  }
  return pieces;
}
inline constexpr FieldPieces kPieces = MakePieces();

// Stores eight characters packed with the first in the low byte: on a
// big-endian machine the low byte is the last in memory, so swap first.
inline void StorePacked(char* p, std::uint64_t packed) {
  if constexpr (std::endian::native == std::endian::big) packed = __builtin_bswap64(packed);
  std::memcpy(p, &packed, 8);
}

// One item's nine characters, without the general formatter.
inline void FastItem(char* p, std::int16_t value) {
  const unsigned negative = value < 0;
  const std::uint32_t magnitude = negative ? -static_cast<std::int32_t>(value) : value;
  const std::uint32_t hundreds = magnitude / 100;
  const std::uint32_t lastTwo = magnitude - 100 * hundreds;
  std::uint64_t field;
  if (hundreds != 0) [[likely]]
    field = kPieces.hundreds[hundreds][negative] | std::uint64_t(kPieces.lastTwo[lastTwo]) << 32;
  else
    field = kPieces.small[lastTwo][negative];
  const std::uint64_t item = static_cast<unsigned char>(ViewOf(value)) | field << 8 | std::uint64_t{' '} << 56;
  StorePacked(p, item);
  p[8] = ' ';
}

// The word line an item at a time, for a level without a vector one; in an
// unnamed namespace, so that each level's file has its own copy, built
// with that level's flags.
namespace {
inline void WordLineByItems(char* p, const unsigned char* records) {
  for (int i = 0; i < 8; ++i) FastItem(p + kItemWidth * i, ValueOf(records + 2 * i));
}
}  // namespace

}  // namespace word_items
