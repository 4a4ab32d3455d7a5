/*
 * Supplies the SSE2 operations that the shared block walk is built on: unaligned loads and stores,
 * a scan of 64 bytes for tabs, carriage returns and bytes 26, and bit counting. WalkBlocksSse2
 * runs the walk template with them. Without x86-64 and SSE2 the file compiles to nothing.
 */
#include "block_walk.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>

#include "bit_count.h"
#include "block_walk_kernel.h"

namespace spral {
namespace {

struct Sse2 {
  static __m128i Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

  // Bit i of `tabs` and `ends` stands for p[i]. `eots` tells only whether the block holds a byte
  // 26: its four parts are merged, so bit 3 may mean p[3], p[19], p[35] or p[51].
  static void Scan(const unsigned char* p, std::uint64_t& tabs, std::uint64_t& ends, std::uint64_t& eots) {
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), eot = _mm_set1_epi8(26);
    tabs = ends = 0;
    __m128i anyEot = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
      const __m128i bytes = Load(p + 16 * i);
      // Widened to 64 bits before the shift, which goes up to 48. A tab at p[37] is bit 5 of the
      // third part and lands on bit 5 + 32.
      tabs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)))) << (16 * i);
      ends |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << (16 * i);
      anyEot = _mm_or_si128(anyEot, _mm_cmpeq_epi8(bytes, eot));
    }
    eots = unsigned(_mm_movemask_epi8(anyEot));
  }
  static void Copy64(unsigned char* to, const unsigned char* from) {
    const __m128i a = Load(from), b = Load(from + 16), c = Load(from + 32), d = Load(from + 48);
    Store(to, a);
    Store(to + 16, b);
    Store(to + 32, c);
    Store(to + 48, d);
  }
  static void Put16(unsigned char* to, const unsigned char* pattern) { Store(to, Load(pattern)); }
  static void Put64(unsigned char* to, const unsigned char* pattern) { Copy64(to, pattern); }
  static unsigned Count(std::uint64_t x) { return static_cast<unsigned>(BitCount(x)); }
  // `x` must not be 0, for which the builtin's result is undefined.
  static unsigned First(std::uint64_t x) { return static_cast<unsigned>(__builtin_ctzll(x)); }
};

}  // namespace

WalkResult WalkBlocksSse2(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                          unsigned char* out, std::size_t room) {
  return block_walk::WalkForWidth<Sse2>(width, limit, text, size, out, room);
}

}  // namespace spral
#endif
