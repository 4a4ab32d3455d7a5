#pragma once

#include <cstddef>
#include <cstring>

#include "niblo_text_plain.h"

namespace niblo {

inline constexpr std::size_t kByteItemWidth = 8;  // blank, view, byte in 3, ":", byte in 2

// The items of all 256 byte values, made before the run: they are few.
struct ItemTable {
  char text[256][kByteItemWidth];
};
extern const ItemTable kItems;

// The label of line `line` (it starts at offset line * 8) with the line end
// in front; gives the length.
std::size_t MakeLabel(std::size_t line, char* text);

// niblo's texts for the dumps' fast run.
struct FastText {
  static constexpr std::size_t kRecordLength = 1;
  static constexpr std::size_t kItemWidth = kByteItemWidth;
  static constexpr std::size_t kLabelWidth = 2 + 16;  // line end, "-32768 :-8000|  " at the widest
  static constexpr std::size_t kLineSlack = 0;
  static void Item(char* p, const unsigned char* byte) { std::memcpy(p, kItems.text[*byte], kByteItemWidth); }
  static void Line(char* p, const unsigned char* bytes) {
    for (int i = 0; i < 8; ++i) std::memcpy(p + kByteItemWidth * i, kItems.text[bytes[i]], kByteItemWidth);
  }
  static std::size_t Label(std::size_t line, char* text) { return MakeLabel(line, text); }
};

}  // namespace niblo
