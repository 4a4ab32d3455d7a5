#pragma once

// What a 128-bit level builds on its own Load, Store and Bits (the top bit
// of each of a 64-byte block's bytes, from four vectors): its operations
// derive from this with themselves as `Level`. Each level's file has its
// own copy, as its Level is in that file's unnamed namespace.

#include <cstdint>

#include "kernels/bit_count.h"

template <class Level>
struct Vector128Ops {
  template <class Match>
  static std::uint64_t Matching(const unsigned char* p, Match match) {
    return Level::Bits(match(Level::Load(p)), match(Level::Load(p + 16)), match(Level::Load(p + 32)),
                       match(Level::Load(p + 48)));
  }
  static void Copy64(unsigned char* to, const unsigned char* from) {
    const auto a = Level::Load(from), b = Level::Load(from + 16), c = Level::Load(from + 32),
               d = Level::Load(from + 48);
    Level::Store(to, a);
    Level::Store(to + 16, b);
    Level::Store(to + 32, c);
    Level::Store(to + 48, d);
  }
  static void Put16(unsigned char* to, const unsigned char* pattern) { Level::Store(to, Level::Load(pattern)); }
  static void Put64(unsigned char* to, const unsigned char* pattern) { Copy64(to, pattern); }
  static unsigned Count(std::uint64_t x) { return BitCount(x); }
  static unsigned First(std::uint64_t x) { return static_cast<unsigned>(__builtin_ctzll(x)); }
};
