#pragma once

// The line scan and the tab mask, written once over a level's vector
// operations. Only the levels' own files include it, each with an Ops of its
// own in an unnamed namespace, so that no code built for a wider level is
// shared with the baseline. Ops gives:
//   Specials(p)  a bit for each CR or byte 26 among the 64 bytes at p
//   Tabs(p)      a bit for each tab among them
//   LoneLineFeeds(p)  a bit for each line feed among them that no CR
//                stands right before (p[-1] is read)
//   First(x)     the lowest set bit of x (x not 0)

#include <cstddef>
#include <cstdint>

namespace line_kernels {

template <class Ops>
std::size_t SpecialByteAt(const unsigned char* p, std::size_t n) {
  // The first 128 bytes without a test between: most lines end there, and
  // where in them they end cannot be foretold.
  const std::uint64_t low = Ops::Specials(p);
  const std::uint64_t high = Ops::Specials(p + 64);
  std::size_t i;
  if ((low | high) != 0) {
    // Both counted, one chosen: no branch on which half it is in.
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    const std::size_t inLow = Ops::First(low | kTop);
    const std::size_t inHigh = 64 + Ops::First(high | kTop);
    i = low != 0 ? inLow : inHigh;
  } else {
    for (i = 128; i < n; i += 64) {
      if (const std::uint64_t bits = Ops::Specials(p + i)) {
        i += Ops::First(bits);
        break;
      }
    }
  }
  return i < n ? i : n;
}

template <class Ops>
void LineTabs(const unsigned char* text, std::size_t size, std::uint64_t tabs[3]) {
  // The third word only for the few lines that reach it.
  tabs[0] = Ops::Tabs(text);
  tabs[1] = Ops::Tabs(text + 64);
  tabs[2] = size > 128 ? Ops::Tabs(text + 128) : 0;
  // Nothing beyond the end.
  for (std::size_t word = 0; word < 3; ++word) {
    const std::size_t start = 64 * word;
    tabs[word] &= size >= start + 64 ? ~std::uint64_t{0}
                  : size <= start    ? 0
                                     : (std::uint64_t{1} << (size - start)) - 1;
  }
}

template <class Ops>
bool HoldsLoneLineFeed(const unsigned char* text, std::size_t size) {
  if (size == 0) return false;
  if (text[0] == '\n') return true;
  std::size_t i = 1;
  // 64 bytes at a time: it runs over every buffer of text the block walk
  // takes, most of which holds none.
  for (; i + 64 <= size; i += 64)
    if (Ops::LoneLineFeeds(text + i) != 0) return true;
  for (; i < size; ++i)
    if (text[i] == '\n' && text[i - 1] != '\r') return true;
  return false;
}

}  // namespace line_kernels
