#pragma once

#include <cstddef>

#include "lone_line_feed_plain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spral {

// HoldsLoneLineFeedPlain, 64 bytes at a time: it runs over every buffer of
// text the block walk takes, most of which holds none.
inline bool HoldsLoneLineFeed(const unsigned char* text, std::size_t size) {
  if (size == 0) return false;
  if (text[0] == '\n') return true;
  std::size_t i = 1;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  // The line feeds among 16 bytes at `at` that no CR stands right before.
  auto lone = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 1));
    return _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(bytes, lf));
  };
  for (; i + 64 <= size; i += 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(lone(i), lone(i + 16)), _mm_or_si128(lone(i + 32), lone(i + 48)));
    if (_mm_movemask_epi8(any) != 0) return true;
  }
  for (; i + 16 <= size; i += 16)
    if (_mm_movemask_epi8(lone(i)) != 0) return true;
#endif
  for (; i < size; ++i)
    if (text[i] == '\n' && text[i - 1] != '\r') return true;
  return false;
}

}  // namespace spral
