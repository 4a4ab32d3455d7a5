// The SSE2 level, the baseline of x86-64 (built with -msse2 all the same,
// for a build whose baseline leaves it out).
#include <emmintrin.h>

#include "kernels/block_walk_kernel.h"
#include "kernels/kernels.h"
#include "kernels/line_kernels.h"
#include "kernels/vector128_ops.h"
#include "kernels/word_line_sse2.h"

namespace {

// Tabs and Specials go through Matching with one test each; Scan has a loop of its own so that
// each 16 bytes are loaded once for all three masks.
struct Sse2 : Vector128Ops<Sse2> {
  static __m128i Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  // movemask fills the low 16 bits of an int; widening it to 64 bits first keeps the shifts by 32
  // and 48 defined. A match at p[50] is lane 2 of d, so bit 50.
  static std::uint64_t Bits(__m128i a, __m128i b, __m128i c, __m128i d) {
    return std::uint64_t(unsigned(_mm_movemask_epi8(a))) | std::uint64_t(unsigned(_mm_movemask_epi8(b))) << 16 |
           std::uint64_t(unsigned(_mm_movemask_epi8(c))) << 32 | std::uint64_t(unsigned(_mm_movemask_epi8(d))) << 48;
  }

  static std::uint64_t Tabs(const unsigned char* p) {
    const __m128i tab = _mm_set1_epi8('\t');
    return Matching(p, [tab](__m128i bytes) { return _mm_cmpeq_epi8(bytes, tab); });
  }
  static std::uint64_t Specials(const unsigned char* p) {
    const __m128i cr = _mm_set1_epi8('\r'), eot = _mm_set1_epi8(26);
    return Matching(p, [cr, eot](__m128i bytes) {
      return _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, eot));
    });
  }
  static std::uint64_t LoneLineFeeds(const unsigned char* p) {
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    auto lone = [&](int at) {
      // The CR test goes first because _mm_andnot_si128 inverts its first operand. With CR LF LF
      // from p[-1] on, bit 0 stays clear and bit 1 is set.
      return _mm_andnot_si128(_mm_cmpeq_epi8(Load(p + at - 1), cr), _mm_cmpeq_epi8(Load(p + at), lf));
    };
    return Bits(lone(0), lone(16), lone(32), lone(48));
  }
  static void Scan(const unsigned char* p, std::uint64_t& tabs, std::uint64_t& ends, std::uint64_t& eots) {
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), eot = _mm_set1_epi8(26);
    tabs = ends = 0;
    __m128i anyEot = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
      const __m128i bytes = Load(p + 16 * i);
      tabs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)))) << (16 * i);
      ends |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << (16 * i);
      anyEot = _mm_or_si128(anyEot, _mm_cmpeq_epi8(bytes, eot));
    }
    // Nonzero when any of the 64 bytes is 26; the position is lost, since p[3] and p[19] both land
    // on bit 3.
    eots = unsigned(_mm_movemask_epi8(anyEot));
  }
};

}  // namespace

extern const Kernels kSse2Kernels = {
    KERNEL_LEVEL_NAME, line_kernels::SpecialByteAt<Sse2>, line_kernels::LineTabs<Sse2>, block_walk::WalkForWidth<Sse2, false>,
    line_kernels::HoldsLoneLineFeed<Sse2>, word_line::WordLineSse2<Sse2>,
};
