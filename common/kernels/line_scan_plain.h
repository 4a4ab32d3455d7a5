#pragma once

#include <cstddef>

// The bytes that mean something to the line input.
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kEndOfText = 26;

// Where the first CR or byte 26 among the n bytes at p stands (n if none),
// one byte at a time.
inline std::size_t SpecialByteAtPlain(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n && p[i] != kCarriageReturn && p[i] != kEndOfText) ++i;
  return i;
}
