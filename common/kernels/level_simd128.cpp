// The WebAssembly SIMD128 level: the SSE2 level's kernels in 128-bit
// WebAssembly vectors. A module holding it loads only on an engine with
// SIMD128, so the build that adds it chooses it for every run; the word
// line stays the plain one.
#include <wasm_simd128.h>

#include "kernels/block_walk_kernel.h"
#include "kernels/kernels.h"
#include "kernels/line_kernels.h"
#include "kernels/vector128_ops.h"
#include "kernels/word_items.h"

namespace {

struct Simd128 : Vector128Ops<Simd128> {
  static v128_t Load(const unsigned char* p) { return wasm_v128_load(p); }
  static void Store(unsigned char* p, v128_t v) { wasm_v128_store(p, v); }
  // Each compare leaves a matching lane all ones, and bitmask packs the 16 top bits into a 32-bit
  // value. It is widened before the shift, since shifting 32 bits by 32 or more is undefined. A
  // match at p[35] is lane 3 of c, so bit 35.
  static std::uint64_t Bits(v128_t a, v128_t b, v128_t c, v128_t d) {
    return std::uint64_t(wasm_i8x16_bitmask(a)) | std::uint64_t(wasm_i8x16_bitmask(b)) << 16 |
           std::uint64_t(wasm_i8x16_bitmask(c)) << 32 | std::uint64_t(wasm_i8x16_bitmask(d)) << 48;
  }

  static std::uint64_t Tabs(const unsigned char* p) {
    const v128_t tab = wasm_i8x16_splat('\t');
    return Matching(p, [tab](v128_t bytes) { return wasm_i8x16_eq(bytes, tab); });
  }
  static std::uint64_t Specials(const unsigned char* p) {
    const v128_t cr = wasm_i8x16_splat('\r'), eot = wasm_i8x16_splat(26);
    return Matching(p, [cr, eot](v128_t bytes) { return wasm_v128_or(wasm_i8x16_eq(bytes, cr), wasm_i8x16_eq(bytes, eot)); });
  }
  static std::uint64_t LoneLineFeeds(const unsigned char* p) {
    const v128_t lf = wasm_i8x16_splat('\n'), cr = wasm_i8x16_splat('\r');
    auto lone = [&](int at) {
      // wasm_v128_andnot inverts its second operand, the reverse of the SSE2 one, so the line feed
      // test comes first; swapped, it would mark the bytes behind a CR that are not line feeds.
      return wasm_v128_andnot(wasm_i8x16_eq(Load(p + at), lf), wasm_i8x16_eq(Load(p + at - 1), cr));
    };
    return Bits(lone(0), lone(16), lone(32), lone(48));
  }
  static void Scan(const unsigned char* p, std::uint64_t& tabs, std::uint64_t& ends, std::uint64_t& eots) {
    const v128_t tab = wasm_i8x16_splat('\t'), cr = wasm_i8x16_splat('\r'), eot = wasm_i8x16_splat(26);
    // The loop only ORs bits in, so both masks must start empty.
    tabs = ends = 0;
    v128_t anyEot = wasm_i64x2_splat(0);
    for (int i = 0; i < 4; ++i) {
      const v128_t bytes = Load(p + 16 * i);
      tabs |= std::uint64_t(wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, tab))) << (16 * i);
      ends |= std::uint64_t(wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, cr))) << (16 * i);
      anyEot = wasm_v128_or(anyEot, wasm_i8x16_eq(bytes, eot));
    }
    // The four compares were ORed lane by lane, so a bit tells that a byte 26 is present, not
    // where: one at p[37] sets bit 5.
    eots = wasm_i8x16_bitmask(anyEot);
  }
};

}  // namespace

// The initializers must keep the member order of Kernels.
extern const Kernels kSimd128Kernels = {
    KERNEL_LEVEL_NAME, line_kernels::SpecialByteAt<Simd128>, line_kernels::LineTabs<Simd128>,
    block_walk::WalkForWidth<Simd128, false>, line_kernels::HoldsLoneLineFeed<Simd128>, word_items::WordLineByItems,
};
