#pragma once

#include <cstddef>

// Whether the `size` bytes at `text`, which start a line, hold a line feed
// that ends no line: one first, or one not right behind a CR. One byte at a
// time.
inline bool HoldsLoneLineFeedPlain(const unsigned char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
  return false;
}
