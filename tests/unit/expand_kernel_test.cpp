// spral's fast expansion at every level and the levels' tab masks against
// their plain twins, called directly: every width, every line length the
// program takes, tabs anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "expansion_calls.h"
#include "expansion_model.h"
#include "kernels/kernels.h"
#include "machine_levels.h"
#include "random_data.h"

namespace {

std::vector<std::int16_t> ChosenWidths() {
  std::vector<std::int16_t> widths;
  for (int w = 1; w <= 40; ++w) widths.push_back(static_cast<std::int16_t>(w));
  for (int w = 120; w <= 136; ++w) widths.push_back(static_cast<std::int16_t>(w));
  for (int w = 240; w <= 260; ++w) widths.push_back(static_cast<std::int16_t>(w));
  for (int w = 64; w <= 16384; w *= 2)
    for (int d : {-1, 0, 1}) widths.push_back(static_cast<std::int16_t>(w + d));
  widths.push_back(32767);
  return widths;
}

// One tab at each place of lines of every length, at each chosen width:
// where the tab stands decides which word of the tab search finds it.
TEST(ExpandKernel, OneTabAtEveryPlaceOfEveryLength) {
  for (std::int16_t width : ChosenWidths()) {
    for (std::size_t size = 0; size <= spral::kLongestLine; ++size) {
      for (std::size_t at = 0; at <= size; ++at) {
        std::string source(size, 'x');
        if (at < size) source[at] = '\t';
        ASSERT_EQ(FastExpansion(width, source), PlainExpansion(width, source)) << "width " << width << ", tab at " << at << " of " << size;
      }
    }
  }
}

// Lines full of tabs, and lines with few, at every length and chosen width.
TEST(ExpandKernel, RandomLinesOfEveryLength) {
  std::mt19937 random(91);
  for (std::int16_t width : ChosenWidths()) {
    for (std::size_t size = 0; size <= spral::kLongestLine; ++size) {
      for (unsigned tabEvery : {1u, 2u, 5u, 30u}) {
        const std::string source = RandomLine(random, size, tabEvery);
        ASSERT_EQ(FastExpansion(width, source), PlainExpansion(width, source)) << "width " << width << ", \"" << Shown(source) << '"';
      }
    }
  }
}

// Every width the command line can give, on lines that reach the limit
// early, late or not at all.
TEST(ExpandKernel, EveryWidth) {
  std::mt19937 random(5);
  std::vector<std::string> sources = {"\t", "a\tb", std::string(100, 'a') + "\t\tz", std::string(131, 'b') + "\t"};
  for (int i = 0; i < 4; ++i) sources.push_back(RandomLine(random, 60 + 24 * i, 3));
  for (int width = 1; width <= 32767; ++width)
    for (const std::string& source : sources)
      ASSERT_EQ(FastExpansion(static_cast<std::int16_t>(width), source), PlainExpansion(static_cast<std::int16_t>(width), source))
          << "width " << width << ", \"" << Shown(source) << '"';
}

// Other limits than the program's, down to the smallest the fast path takes.
TEST(ExpandKernel, OtherLimits) {
  std::mt19937 random(17);
  for (std::int16_t limit : {2, 3, 9, 16, 17, 64, 65, 130, 200, 249, 251}) {
    for (std::int16_t width : {1, 2, 3, 4, 8, 13, 16, 17, 32, 300}) {
      for (int n = 0; n < 200; ++n) {
        const std::string source = RandomLine(random, random() % 133, 1 + random() % 6);
        ASSERT_EQ(FastExpansion(width, source, limit), PlainExpansion(width, source, limit))
            << "width " << width << ", limit " << limit << ", \"" << Shown(source) << '"';
      }
    }
  }
}

// The plain twin itself against the model, on lines the kernel takes.
TEST(ExpandKernel, PlainTwinFollowsTheModel) {
  std::mt19937 random(3);
  for (std::int16_t width : ChosenWidths()) {
    for (int n = 0; n < 40; ++n) {
      const std::string source = RandomLine(random, random() % 133, 1 + random() % 4);
      ASSERT_EQ(PlainExpansion(width, source), ModelExpansion(width, source, spral::kColumnLimit))
          << "width " << width << ", \"" << Shown(source) << '"';
    }
  }
}

// Every pattern of tabs among 16 bytes, among bytes that differ from a tab
// in one bit or only in the high bit, at a place in the 192 bytes that the
// pattern moves, and lines of every length that hide what lies past them.
TEST(TabMask, EveryPatternOfSixteenBytesAndEveryLength) {
  const unsigned char others[] = {'a', 0, 8, 11, 0x89, 0xFF, 0x49, 13};
  for (const Kernels* level : MachineLevels()) {
    for (unsigned pattern = 0; pattern < 65536; ++pattern) {
      unsigned char bytes[kTabMaskReadAhead];
      for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = others[(pattern + i) % sizeof others];
      const std::size_t at = 16 * (pattern % 12);
      for (std::size_t i = 0; i < 16; ++i)
        if (pattern >> i & 1) bytes[at + i] = '\t';
      const std::size_t size = pattern % 3 == 0 ? sizeof bytes : pattern % sizeof bytes;
      std::uint64_t tabs[3];
      level->lineTabs(bytes, size, tabs);
      for (std::size_t i = 0; i < sizeof bytes; ++i) {
        const bool want = i < size && bytes[i] == '\t';
        ASSERT_EQ((tabs[i / 64] >> (i % 64) & 1) != 0, want)
            << level->name << ": pattern " << pattern << ", byte " << i << " of " << size;
      }
    }
  }
}

}  // namespace
