#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "expand_plain.h"
#include "input/byte_source.h"
#include "kernels/bit_count.h"
#include "kernels/kernels.h"
#include "line_limits.h"

namespace spral {

// How far the expansion may write beyond its result.
inline constexpr std::size_t kExpandSlack = 32;
// How far beyond the start of a line the expansion reads.
inline constexpr std::size_t kExpandReadAhead = kLongestLine + kExpandSlack + 64;
static_assert(ByteSource::kSlack >= kExpandReadAhead && kExpandReadAhead >= kTabMaskReadAhead);

namespace expand_detail {

// Moves n bytes in pieces of 16, reading and writing up to kExpandSlack bytes
// beyond, which both sides must allow. The first 32 go without a test: most
// runs are that short, and how long each is cannot be foretold.
inline void CopyLoose(unsigned char* to, const unsigned char* from, std::size_t n) {
  std::memcpy(to, from, 32);
  for (std::size_t i = 32; i < n; i += 16) std::memcpy(to + i, from + i, 16);
}

inline void BlanksLoose(unsigned char* to, std::size_t n) {
  static constexpr char kBlanks[] = "                ";
  std::memcpy(to, kBlanks, 16);
  for (std::size_t i = 16; i < n; i += 16) std::memcpy(to + i, kBlanks, 16);
}

}  // namespace expand_detail

// ExpandTabs for `size` characters (at most kLongestLine) at `text`, written
// to `line`, which has room for limit - 1 + kExpandSlack; kExpandReadAhead
// bytes from the start of the text must be readable. Gives the length.
// For widths of 1 or more and limits of 2 or more. Always inlined into the
// line loop: a call costs a good part of a short line's time.
[[gnu::always_inline]] inline std::size_t ExpandInto(const Kernels& kernels, std::int16_t width, const unsigned char* text,
                                                     std::size_t size, unsigned char* line, std::int16_t limit) {
  using namespace expand_detail;
  // Where the tabs are, for the whole line at once: going from tab to tab is
  // then a bit operation.
  constexpr std::size_t kWords = 3;
  std::uint64_t tabs[kWords];
  kernels.lineTabs(text, size, tabs);

  // The usual widths are powers of two: no division for them.
  const int mask = (width & (width - 1)) == 0 ? width - 1 : -1;
  unsigned char* out = line;

  // A line that cannot reach the limit, with a width of at most 16: no limit
  // to watch, and each tab's blanks in one store.
  const std::size_t tabCount = BitCount(tabs[0]) + BitCount(tabs[1]) + (tabs[2] != 0 ? BitCount(tabs[2]) : 0);
  if (mask >= 0 && width <= 16 &&
      size + tabCount * static_cast<std::size_t>(width - 1) + 1 < static_cast<std::size_t>(limit)) {
    std::size_t from = 0;
    for (std::size_t word = 0; word < kWords; ++word) {
      for (std::uint64_t bits = tabs[word]; bits != 0; bits &= bits - 1) {
        const std::size_t tab = 64 * word + static_cast<std::size_t>(__builtin_ctzll(bits));
        CopyLoose(out, text + from, tab - from);
        out += tab - from;
        const int blanks = width - (static_cast<int>(out - line) & mask);
        BlanksLoose(out, static_cast<std::size_t>(blanks));
        out += blanks;
        from = tab + 1;
      }
    }
    CopyLoose(out, text + from, size - from);
    return static_cast<std::size_t>(out + (size - from) - line);
  }

  int column = 1;         // where the next character goes
  std::size_t from = 0;  // the first character not yet written
  const std::size_t words = (size + 63) / 64;
  for (std::size_t word = 0;; ++word) {
    std::uint64_t bits = word < words ? tabs[word] : 0;
    // A tab at `tab`, or the end of the line as if it were one.
    while (bits != 0 || word >= words) {
      const std::size_t tab = bits != 0 ? word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)) : size;
      bits &= bits - 1;
      // Ordinary characters; one that would reach the limit ends the line.
      std::size_t run = tab - from;
      const std::size_t room = static_cast<std::size_t>(limit - column - 1);
      if (run > room) {
        CopyLoose(out, text + from, room);
        return static_cast<std::size_t>(out + room - line);
      }
      CopyLoose(out, text + from, run);
      out += run;
      column += static_cast<int>(run);
      if (tab == size) return static_cast<std::size_t>(out - line);

      // A tab; the blank that reaches the limit is the last of the line.
      const int toNextStop = width - (mask >= 0 ? (column - 1) & mask : (column - 1) % width);
      const int blanks = toNextStop < limit - column ? toNextStop : limit - column;
      BlanksLoose(out, static_cast<std::size_t>(blanks));
      out += blanks;
      column += blanks;
      from = tab + 1;
      if (column >= limit) return static_cast<std::size_t>(out - line);
    }
  }
}

}  // namespace spral
