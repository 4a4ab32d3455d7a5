#pragma once

// The block walk, written once over a level's vector operations. Only the
// levels' own files include it, each with an Ops of its own in an unnamed
// namespace, so that no code built for a wider level is shared with the
// baseline. Ops gives:
//   Scan(p, tabs, ends, eots)  bit masks of the tabs, CRs and bytes 26 among 64 bytes at p
//   Copy64(to, from)           64 bytes moved
//   Put16(to, p), Put64(to, p) 16 or 64 bytes of a pattern stored
//   Count(x), First(x)         set bits of x; the lowest one (x not 0)
// and, for a level that takes calm blocks through line ends (kThrough), what
// block_walk_through.h names.

#include <cstddef>
#include <cstdint>

#include "kernels/block_walk_parts.h"
#include "kernels/block_walk_through.h"
#include "kernels/kernels.h"

namespace block_walk {

// kPow2: the width is a power of two, so a column's place between tab stops
// is a mask away. kFill: one store of that many blanks covers any tab (16 or
// 64), or 0 where the width is wider, and every block is watched. kThrough:
// a calm block of CR LF lines goes through ThroughLineEnds.
template <class Ops, bool kThrough, bool kPow2, int kFill>
[[gnu::noinline]] WalkResult Walk(std::int16_t width, std::int16_t limit, const unsigned char* text,
                std::size_t size, unsigned char* out, std::size_t room) {
  // Lines within these are written as the line path writes them: none is
  // cut, and no character comes near the column limit.
  constexpr std::ptrdiff_t mostChars = static_cast<std::ptrdiff_t>(kWalkLongestLine);
  const std::ptrdiff_t mostColumns = limit - 2;
  const std::uint32_t w = static_cast<std::uint32_t>(width);
  // A column's remainder by the width, by multiplying: exact while column
  // times width stays below 2^32, and columns here stay below 400.
  const std::uint64_t reciprocal = 0xFFFFFFFFu / w + 1;
  auto blanksAt = [w, reciprocal](std::uint32_t column) -> std::uint32_t {
    if constexpr (kPow2) return w - (column & (w - 1));
    const std::uint32_t quotient = static_cast<std::uint32_t>((column * reciprocal) >> 32);
    return w - (column - quotient * w);
  };

  const unsigned char* lineIn = text;  // the current line's first character
  const unsigned char* from = text;    // the first character not yet written
  unsigned char* lineOut = out;        // where the current line's output starts
  unsigned char* to = out;
  const unsigned char* const end = text + size;
  unsigned char* const outEnd = out + room;
  std::size_t lines = 0;  // counted at each line end, so only whole lines

  // Whole blocks with at least one buffered byte behind: the byte after a CR
  // is always there to look at.
  for (const unsigned char* block = text; end - block > static_cast<std::ptrdiff_t>(kWalkBlock);
       block += kWalkBlock) {
    if (outEnd - to < static_cast<std::ptrdiff_t>(kWalkBlockRoom)) break;
    std::uint64_t tabs, ends, eots;
    Ops::Scan(block, tabs, ends, eots);
    if (eots != 0) break;
    const std::ptrdiff_t charsBefore = block - lineIn;  // -1 when the block starts with a line's LF
    const std::ptrdiff_t columnsBefore = to - lineOut;
    // A line this wide is the line path's; stopping here bounds the output.
    if (columnsBefore > mostColumns) break;

    std::uint64_t events = tabs | ends;
    // Where the first line end is, 63 when there is none: a line that goes
    // on past the block is looked at again at the next one.
    const unsigned firstEnd = Ops::First(ends | std::uint64_t{1} << 63);
    // Calm: no line in this block can reach a limit, whatever its tabs. The
    // line under way ends at the first line end, with the tabs before it;
    // every later line starts at column 1 and has at most the rest.
    const std::uint64_t tabsBefore = tabs & ((std::uint64_t{1} << firstEnd) - 1);
    const std::ptrdiff_t grownBefore = static_cast<std::ptrdiff_t>(Ops::Count(tabsBefore) * (w - 1));
    const std::ptrdiff_t grownAfter = static_cast<std::ptrdiff_t>(Ops::Count(tabs ^ tabsBefore) * (w - 1));
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(firstEnd);
    const bool calm = kFill > 0 && charsBefore + first <= mostChars &&
                      columnsBefore + first + grownBefore <= mostColumns && 64 - first + grownAfter <= mostColumns;
    // Each event begins the same: the run before it copied, its kind and
    // the blanks a tab there would take.
    struct Event {
      const unsigned char* at;
      std::uintptr_t tab, keep, blanks;  // keep: all ones at a tab
    };
    auto begin = [&] {
      const unsigned bit = Ops::First(events);
      events &= events - 1;
      const unsigned char* at = block + bit;
      Ops::Copy64(to, from);
      to += at - from;
      const std::uintptr_t tab = (tabs >> bit) & 1;
      return Event{at, tab, 0 - tab, blanksAt(static_cast<std::uint32_t>(to - lineOut))};
    };
    // ...and ends the same, once `to` has passed its blanks or CR LF.
    auto finish = [&](const Event& e) {
      lineOut = Pick(e.keep, lineOut, to);
      from = e.at + 1 + (~e.tab & (e.at[1] == '\n'));
      lineIn = Pick(e.keep, lineIn, from);
    };
    if (calm) {
      lines += Ops::Count(ends);  // a calm block takes all its lines
      if constexpr (kThrough) {
        if (EveryLineEndCrLf<Ops>(block, ends)) {
          ThroughLineEnds<Ops, kFill>(block, tabs, ends, blanksAt, from, to, lineIn, lineOut);
          continue;
        }
      }
      // Every event the same few steps, chosen by masks rather than
      // branches: which kind an event is cannot be foretold.
      while (events != 0) {
        const Event e = begin();
        if constexpr (kFill == 16) Ops::Put16(to, kPatterns[e.tab]);
        else Ops::Put64(to, kPatterns[e.tab]);
        to += 2 ^ ((e.blanks ^ 2) & e.keep);
        finish(e);
      }
    } else {
      // The same steps, each event first checked against the limits: a line
      // that would reach one is the line path's.
      while (events != 0) {
        const Event e = begin();
        const bool tooLong = e.at - lineIn + static_cast<std::ptrdiff_t>(e.tab) > mostChars;
        const bool tooWide = (to - lineOut) + static_cast<std::ptrdiff_t>(e.blanks & e.keep) > mostColumns;
        if (tooLong | tooWide) goto done;
        const std::uintptr_t step = 2 ^ ((e.blanks ^ 2) & e.keep);
        Ops::Put64(to, kPatterns[e.tab]);
        for (std::uintptr_t i = 64; i < step; i += 64) Ops::Put64(to + i, kPatterns[1]);
        to += step;
        lines += e.tab ^ 1;
        finish(e);
      }
    }
    // The rest of the block, unless a line feed past it was already taken.
    const unsigned char* blockEnd = block + kWalkBlock;
    const std::ptrdiff_t rest = blockEnd - from > 0 ? blockEnd - from : 0;
    Ops::Copy64(to, from);
    to += rest;
    from += rest;
  }
done:
  // The line under way is left to the next call or to the line path.
  return {static_cast<std::size_t>(lineIn - text), static_cast<std::size_t>(lineOut - out), lines};
}

// Picks the walk for the width.
template <class Ops, bool kThrough>
WalkResult WalkForWidth(std::int16_t width, std::int16_t limit, const unsigned char* text,
                        std::size_t size, unsigned char* out, std::size_t room) {
  const bool pow2 = (width & (width - 1)) == 0;
  if (width <= 16)
    return pow2 ? Walk<Ops, kThrough, true, 16>(width, limit, text, size, out, room)
                : Walk<Ops, kThrough, false, 16>(width, limit, text, size, out, room);
  if (width <= 64)
    return pow2 ? Walk<Ops, kThrough, true, 64>(width, limit, text, size, out, room)
                : Walk<Ops, kThrough, false, 64>(width, limit, text, size, out, room);
  // No block is calm at these widths.
  return pow2 ? Walk<Ops, false, true, 0>(width, limit, text, size, out, room)
              : Walk<Ops, false, false, 0>(width, limit, text, size, out, room);
}

}  // namespace block_walk
