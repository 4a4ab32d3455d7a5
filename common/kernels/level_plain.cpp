// The plain level, in code built for the architecture's baseline, and what
// a machine without the others runs: the line scan, the lone line feed and
// the word line one byte or one item at a time; the tab mask and the block
// walk the vector levels' templates, over masks built a byte at a time.
#include <cstring>

#include "kernels/bit_count.h"
#include "kernels/block_walk_kernel.h"
#include "kernels/kernels.h"
#include "kernels/line_kernels.h"
#include "kernels/line_scan_plain.h"
#include "kernels/lone_line_feed_plain.h"
#include "kernels/word_items.h"

namespace {

struct Plain {
  static std::uint64_t Matching(const unsigned char* p, unsigned char a, unsigned char b) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) bits |= std::uint64_t{p[i] == a || p[i] == b} << i;
    return bits;
  }
  static std::uint64_t Tabs(const unsigned char* p) { return Matching(p, '\t', '\t'); }
  static std::uint64_t Specials(const unsigned char* p) { return Matching(p, kCarriageReturn, kEndOfText); }

  static void Scan(const unsigned char* p, std::uint64_t& tabs, std::uint64_t& ends, std::uint64_t& eots) {
    tabs = Tabs(p);
    ends = Matching(p, kCarriageReturn, kCarriageReturn);
    eots = Matching(p, kEndOfText, kEndOfText);
  }
  static void Copy64(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, 64); }
  static void Put16(unsigned char* to, const unsigned char* pattern) { std::memcpy(to, pattern, 16); }
  static void Put64(unsigned char* to, const unsigned char* pattern) { std::memcpy(to, pattern, 64); }
  static unsigned Count(std::uint64_t x) { return BitCount(x); }
  static unsigned First(std::uint64_t x) { return static_cast<unsigned>(__builtin_ctzll(x)); }
};

}  // namespace

extern const Kernels kPlainKernels = {
    KERNEL_LEVEL_NAME, SpecialByteAtPlain, line_kernels::LineTabs<Plain>, block_walk::WalkForWidth<Plain, false>,
    HoldsLoneLineFeedPlain, word_items::WordLineByItems,
};
