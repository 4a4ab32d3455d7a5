#pragma once

#include <cstddef>
#include <cstdint>

namespace spral {

// The set bits of x, in a few register operations: the x86-64 baseline has
// no instruction for it, and the library's routine is a call.
inline std::size_t BitCount(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555);
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((x * 0x0101010101010101) >> 56);
}

}  // namespace spral
