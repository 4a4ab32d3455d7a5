#pragma once

#include <cstddef>
#include <cstdint>

#include "input/byte_source.h"
#include "input/line_scan_plain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// SpecialByteAtPlain, 16 bytes at a time; the ByteSource::kSlack bytes
// behind the n may be read.
inline std::size_t SpecialByteAt(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  const __m128i eot = _mm_set1_epi8(static_cast<char>(kEndOfText));
  auto found = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint64_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, eot))));
  };
  // The first 128 bytes without a test between: most lines end there, and
  // where in them they end cannot be foretold.
  static_assert(ByteSource::kSlack >= 128);
  const std::uint64_t low = found(0) | found(16) << 16 | found(32) << 32 | found(48) << 48;
  const std::uint64_t high = found(64) | found(80) << 16 | found(96) << 32 | found(112) << 48;
  if ((low | high) != 0) {
    // Both counted, one chosen: no branch on which half it is in.
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    const std::size_t inLow = static_cast<std::size_t>(__builtin_ctzll(low | kTop));
    const std::size_t inHigh = 64 + static_cast<std::size_t>(__builtin_ctzll(high | kTop));
    i = low != 0 ? inLow : inHigh;
  } else {
    for (i = 128; i < n; i += 16) {
      if (const std::uint64_t bits = found(i)) {
        i += static_cast<std::size_t>(__builtin_ctzll(bits));
        break;
      }
    }
  }
#else
  i = SpecialByteAtPlain(p, n);
#endif
  return i < n ? i : n;
}
