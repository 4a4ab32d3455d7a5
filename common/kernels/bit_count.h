#pragma once

#include <cstdint>

// The set bits of x, in a few register operations (not every baseline has
// an instruction for it, and the library's routine is a call). Internal to
// each file that includes it, so that a level built with wider
// instructions shares no copy of it with the baseline.
namespace {
inline unsigned BitCount(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555);
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<unsigned>((x * 0x0101010101010101) >> 56);
}
}  // namespace
