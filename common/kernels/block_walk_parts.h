#pragma once

// What both ways of taking a block of spral's block walk use.

#include <cstdint>

namespace block_walk {

// What a line end or a tab writes, read with one load: CR LF, or blanks.
alignas(64) inline constexpr unsigned char kPatterns[2][64] = {
    {'\r', '\n'},
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
};

// a where the mask is all ones, else b: no branch on which, which cannot be
// foretold.
template <typename T>
[[gnu::always_inline]] inline T* Pick(std::uintptr_t mask, T* a, T* b) {
  const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  return reinterpret_cast<T*>(y ^ ((x ^ y) & mask));
}

// All ones where `condition` holds, else none.
[[gnu::always_inline]] inline std::uintptr_t MaskOf(bool condition) { return 0 - std::uintptr_t{condition}; }

}  // namespace block_walk
