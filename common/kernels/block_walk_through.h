#pragma once

// The block walk's faster way through a calm block (one where no line can
// reach a limit) whose every CR has its LF right behind: CR LF is what the
// walk writes for a line end, so the text is copied in runs that go on
// across line ends, and only the tabs stop a run. Where a line begins
// counts only for the first tab after it. The event walk in
// block_walk_kernel.h is its twin: a level takes this way where it wins
// (AVX2; at SSE2 it gained nothing).
// Ops gives, besides what the walk uses:
//   LineFeedsAfter(p)  a bit for each of the 64 bytes at p that a line feed
//                      follows (p[64] is read)

#include <cstddef>
#include <cstdint>

#include "kernels/block_walk_parts.h"
#include "kernels/kernels.h"

namespace block_walk {

// Whether the way below may take the block whose CRs are `ends`.
template <class Ops>
[[gnu::always_inline]] inline bool EveryLineEndCrLf(const unsigned char* block, std::uint64_t ends) {
  return (ends & ~Ops::LineFeedsAfter(block)) == 0;
}

// Takes the calm block at `block` (its tabs and CRs given) from where the
// walk stands: the first character not yet written and where it goes, and
// the start of the line under way in the text and in the output. Leaves them
// at the end of the block, past the LF of a CR that ends it.
template <class Ops, int kFill, class BlanksAt>
[[gnu::always_inline]] inline void ThroughLineEnds(const unsigned char* block, std::uint64_t tabs, std::uint64_t ends,
                                                   BlanksAt blanksAt, const unsigned char*& from, unsigned char*& to,
                                                   const unsigned char*& lineIn, unsigned char*& lineOut) {
  auto last = [](std::uint64_t x) { return 63 - __builtin_clzll(x); };
  std::uint64_t pending = ends;  // the line ends not yet passed
  while (tabs != 0) {
    const int bit = static_cast<int>(Ops::First(tabs));
    const std::uint64_t upTo = tabs ^ (tabs - 1);  // this tab and all before it
    tabs &= tabs - 1;
    const unsigned char* at = block + bit;
    Ops::Copy64(to, from);
    to += at - from;
    // A line that began since the last tab starts this tab's columns.
    const std::uint64_t passed = pending & upTo;
    pending ^= passed;
    const std::ptrdiff_t sinceStart = bit - (last(passed | 1) + 2);
    lineOut = Pick(MaskOf(passed != 0), to - sinceStart, lineOut);
    if constexpr (kFill == 16) Ops::Put16(to, kPatterns[1]);
    else Ops::Put64(to, kPatterns[1]);
    to += blanksAt(static_cast<std::uint32_t>(to - lineOut));
    from = at + 1;
  }
  const unsigned char* blockEnd = block + kWalkBlock;
  Ops::Copy64(to, from);
  to += blockEnd - from;
  // The LF of a CR last in the block, so that its line is whole.
  const std::uint64_t crLast = ends >> 63;
  *to = '\n';
  to += crLast;
  from = blockEnd + crLast;
  const unsigned char* lastStart = block + last(ends | 1) + 2;
  lineIn = Pick(MaskOf(ends != 0), lastStart, lineIn);
  lineOut = Pick(MaskOf(pending != 0), to - (from - lastStart), lineOut);
}

}  // namespace block_walk
