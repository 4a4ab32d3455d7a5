// The test for a line feed that ends no line: the plain one against pairs of
// bytes looked at one by one, each kernel level's against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "kernels/kernels.h"
#include "kernels/lone_line_feed_plain.h"
#include "machine_levels.h"

namespace {

bool Plain(const std::vector<unsigned char>& text) { return HoldsLoneLineFeedPlain(text.data(), text.size()); }
// Each level's that the machine runs: the same answer from all, or none.
std::optional<bool> Wide(const std::vector<unsigned char>& text) {
  const bool plain = PlainKernels().holdsLoneLineFeed(text.data(), text.size());
  for (const Kernels* level : MachineLevels())
    if (level->holdsLoneLineFeed(text.data(), text.size()) != plain) return std::nullopt;
  return plain;
}

TEST(LoneLineFeed, PlainAgreesWithThePairsOfBytes) {
  std::mt19937 random(21);
  const unsigned char bytes[] = {'\r', '\n', 'a', '\t'};
  for (int round = 0; round < 20000; ++round) {
    std::vector<unsigned char> text(random() % 150);
    for (unsigned char& c : text) c = bytes[random() % (round % 3 == 0 ? 4 : 2)];
    const bool lone = (!text.empty() && text[0] == '\n') ||
                      std::adjacent_find(text.begin(), text.end(), [](unsigned char a, unsigned char b) {
                        return a != '\r' && b == '\n';
                      }) != text.end();
    ASSERT_EQ(Plain(text), lone) << Shown(std::string(text.begin(), text.end()));
    ASSERT_EQ(Wide(text), std::optional<bool>(lone)) << Shown(std::string(text.begin(), text.end()));
  }
}

// CR LF lines, exactly `size` bytes (a read past them is a fault the
// sanitizer build reports), and one line feed at each offset, behind a CR
// or not, at each offset of the wide steps of every level.
TEST(LoneLineFeed, WideAgreesAtEveryOffset) {
  for (std::size_t size : {0, 1, 2, 15, 16, 17, 18, 32, 33, 34, 63, 64, 65, 66, 79, 80, 81, 127, 128, 129, 130, 161, 200, 257, 300}) {
    std::vector<unsigned char> lines(size);
    for (std::size_t i = 0; i < size; ++i) lines[i] = i % 9 == 7 ? '\r' : i % 9 == 8 ? '\n' : 'x';
    ASSERT_FALSE(Plain(lines)) << size;
    ASSERT_EQ(Wide(lines), false) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (bool crBefore : {false, true}) {
        std::vector<unsigned char> text(size, 'x');
        text[at] = '\n';
        if (crBefore && at > 0) text[at - 1] = '\r';
        ASSERT_EQ(Plain(text), !crBefore || at == 0) << size << " bytes, line feed at " << at;
        ASSERT_EQ(Wide(text), std::optional<bool>(Plain(text))) << size << " bytes, line feed at " << at << (crBefore ? " behind a CR" : "");
        // The same among CR LF lines.
        std::vector<unsigned char> among = lines;
        among[at] = '\n';
        if (at > 0) among[at - 1] = crBefore ? '\r' : 'x';
        ASSERT_EQ(Wide(among), std::optional<bool>(Plain(among))) << size << " bytes of lines, line feed at " << at;
      }
    }
  }
}

}  // namespace
