// The AVX2 level (with BMI1 and POPCNT), built with those on; the rows of
// kernel_levels.cpp offer it only where the processor reports them.
#include <immintrin.h>

#include "kernels/block_walk_kernel.h"
#include "kernels/kernels.h"
#include "kernels/line_kernels.h"
#include "kernels/word_line_sse2.h"

namespace {

struct Avx2 {
  static __m256i Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(unsigned char* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  // A matching byte is all ones, and movemask gathers the top bit of each lane into an int,
  // negative when lane 31 matches; going through unsigned keeps the sign from filling bits 32 to
  // 63. A match at p[40] is lane 8 of high, so bit 40.
  static std::uint64_t Bits(__m256i low, __m256i high) {
    return std::uint64_t(unsigned(_mm256_movemask_epi8(low))) | std::uint64_t(unsigned(_mm256_movemask_epi8(high))) << 32;
  }

  static std::uint64_t Tabs(const unsigned char* p) {
    const __m256i tab = _mm256_set1_epi8('\t');
    return Bits(_mm256_cmpeq_epi8(Load(p), tab), _mm256_cmpeq_epi8(Load(p + 32), tab));
  }
  static std::uint64_t Specials(const unsigned char* p) {
    const __m256i cr = _mm256_set1_epi8('\r'), eot = _mm256_set1_epi8(26);
    const __m256i low = Load(p), high = Load(p + 32);
    return Bits(_mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, eot)),
                _mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, eot)));
  }
  // Sets each byte against the one before it by a second load shifted back by one; andnot inverts
  // its first operand, so a bit means a line feed with no CR before it. HoldsLoneLineFeed starts
  // at index 1 so that p[-1] exists.
  static std::uint64_t LoneLineFeeds(const unsigned char* p) {
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    auto lone = [&](int at) {
      return _mm256_andnot_si256(_mm256_cmpeq_epi8(Load(p + at - 1), cr), _mm256_cmpeq_epi8(Load(p + at), lf));
    };
    return Bits(lone(0), lone(32));
  }
  static void Scan(const unsigned char* p, std::uint64_t& tabs, std::uint64_t& ends, std::uint64_t& eots) {
    const __m256i tab = _mm256_set1_epi8('\t'), cr = _mm256_set1_epi8('\r'), eot = _mm256_set1_epi8(26);
    const __m256i low = Load(p), high = Load(p + 32);
    tabs = Bits(_mm256_cmpeq_epi8(low, tab), _mm256_cmpeq_epi8(high, tab));
    ends = Bits(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(high, cr));
    // The halves are merged before the mask, so eots tells whether the block holds a byte 26, not
    // where: one at p[40] sets bit 8.
    eots = unsigned(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(low, eot), _mm256_cmpeq_epi8(high, eot))));
  }
  // Bit i stands for p[i + 1], which lines it up with the CR mask in EveryLineEndCrLf: a CR at 5
  // and its LF at 6 give bit 5 in both.
  static std::uint64_t LineFeedsAfter(const unsigned char* p) {
    const __m256i lf = _mm256_set1_epi8('\n');
    return Bits(_mm256_cmpeq_epi8(Load(p + 1), lf), _mm256_cmpeq_epi8(Load(p + 33), lf));
  }
  static void Copy64(unsigned char* to, const unsigned char* from) {
    const __m256i a = Load(from), b = Load(from + 32);
    Store(to, a);
    Store(to + 32, b);
  }
  static void Put16(unsigned char* to, const unsigned char* pattern) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern)));
  }
  static void Put64(unsigned char* to, const unsigned char* pattern) { Copy64(to, pattern); }
  static unsigned Count(std::uint64_t x) { return static_cast<unsigned>(_mm_popcnt_u64(x)); }
  static unsigned First(std::uint64_t x) { return static_cast<unsigned>(_tzcnt_u64(x)); }
};

}  // namespace

// A const at namespace scope is private to its file unless extern, and kernel_levels.cpp declares
// its tables extern.
extern const Kernels kAvx2Kernels = {
    KERNEL_LEVEL_NAME, line_kernels::SpecialByteAt<Avx2>, line_kernels::LineTabs<Avx2>, block_walk::WalkForWidth<Avx2, true>,
    line_kernels::HoldsLoneLineFeed<Avx2>, word_line::WordLineSse2<Avx2>,
};
