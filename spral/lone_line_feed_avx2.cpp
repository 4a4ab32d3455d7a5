// Built with AVX2 on (spral/CMakeLists.txt); called only where the processor
// reports it. It includes no code that the baseline shares.
#include "lone_line_feed_levels.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

namespace spral {

// HoldsLoneLineFeedPlain, 128 bytes at a time.
bool HoldsLoneLineFeedAvx2(const unsigned char* text, std::size_t size) {
  if (size == 0) return false;
  if (text[0] == '\n') return true;
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  // The line feeds among 32 bytes at `at` that no CR stands right before.
  auto lone = [&](std::size_t at) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at - 1));
    return _mm256_andnot_si256(_mm256_cmpeq_epi8(before, cr), _mm256_cmpeq_epi8(bytes, lf));
  };
  std::size_t i = 1;
  for (; i + 128 <= size; i += 128) {
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(lone(i), lone(i + 32)), _mm256_or_si256(lone(i + 64), lone(i + 96)));
    if (_mm256_movemask_epi8(any) != 0) return true;
  }
  for (; i + 32 <= size; i += 32)
    if (_mm256_movemask_epi8(lone(i)) != 0) return true;
  for (; i < size; ++i)
    if (text[i] == '\n' && text[i - 1] != '\r') return true;
  return false;
}

}  // namespace spral
#endif
