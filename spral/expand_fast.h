#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "expand_plain.h"
#include "input/byte_source.h"

namespace spral {

// How far the expansion may write beyond its result.
inline constexpr std::size_t kExpandSlack = 32;
// The longest line the expansion takes, and how far beyond its start it reads.
inline constexpr std::size_t kLongestLine = 132;
inline constexpr std::size_t kExpandReadAhead = kLongestLine + kExpandSlack + 64;
static_assert(ByteSource::kSlack >= kExpandReadAhead);

// A bit for each tab among the 16 bytes at p.
inline unsigned TabsIn(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
#else
  return TabsInPlain(p);
#endif
}

// ExpandTabs for `size` characters (at most kLongestLine) at `text`, written
// to `line`, which has room for limit - 1 + kExpandSlack; kExpandReadAhead
// bytes from the start of the text must be readable. Gives the length.
// For widths of 1 or more and limits of 2 or more.
std::size_t ExpandInto(std::int16_t width, const unsigned char* text, std::size_t size, unsigned char* line,
                       std::int16_t limit);

}  // namespace spral
