#pragma once

#include <cstdint>

class Output;

namespace worve {

// The value of a record: two bytes, low byte first.
inline std::int16_t ValueOf(const unsigned char* record) {
  return static_cast<std::int16_t>(record[0] | (record[1] << 8));
}

// The character shown for a value: itself when printable, else a dot.
inline char ViewOf(std::int16_t value) { return value < 32 || value > 126 ? '.' : static_cast<char>(value); }

// To `out`, each field formatted on its way out: the label of the
// line whose first item is number `first` (without the line end in front),
// and one item: view, value in a field of 6, two blanks.
void WriteLabel(Output& out, std::uint16_t first);
void WriteItem(Output& out, std::int16_t value);

}  // namespace worve
