// The dumps' text kernels and their shared fast run against the plain
// writers, called directly: every value at every position of a line, every
// label, and runs that start and end anywhere in a line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "dump/fast_items.h"
#include "dump_texts.h"

namespace {

// What the plain writers put on standard output.
class Captured {
 public:
  // `write(out)` to the output of a run on a test host.
  template <typename Write>
  std::string Of(Write&& write) {
    const std::size_t before = host_.Out().size();
    write(run_.output);
    run_.output.Flush();
    return host_.Out().substr(before);
  }

 private:
  FakeHost host_;
  RunState run_{host_, ""};
};

template <typename Dump>
class DumpText : public testing::Test {};
using Dumps = testing::Types<WorveTexts, NibloTexts>;
TYPED_TEST_SUITE(DumpText, Dumps);

constexpr std::size_t kMaxRecord = 2;

// Every record value, as bytes, and its plain text.
template <typename Dump>
struct Values {
  static constexpr std::size_t kLength = Dump::Text::kRecordLength;
  static constexpr std::size_t kCount = std::size_t{1} << (8 * kLength);
  std::vector<std::string> plain;
  explicit Values(Captured& captured) {
    for (std::size_t v = 0; v < kCount; ++v) {
      const auto record = Record(v);
      plain.push_back(captured.Of([&](Output& out) { Dump::PlainItem(out, record.data()); }));
    }
  }
  static std::array<unsigned char, kMaxRecord> Record(std::size_t v) {
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  }
};

TYPED_TEST(DumpText, EveryValueAsAnItem) {
  using Text = typename TypeParam::Text;
  Captured captured;
  Values<TypeParam> values(captured);
  for (std::size_t v = 0; v < values.kCount; ++v) {
    char item[Text::kItemWidth + 16];
    const auto record = values.Record(v);
    Text::Item(item, record.data());
    ASSERT_EQ(std::string(item, Text::kItemWidth), values.plain[v]) << TypeParam::kName << " value " << v;
  }
}

// Each value at each of the eight places of a line, among random others.
TYPED_TEST(DumpText, EveryValueAtEveryPositionOfALine) {
  using Text = typename TypeParam::Text;
  constexpr std::size_t kLength = Text::kRecordLength;
  Captured captured;
  Values<TypeParam> values(captured);
  std::mt19937 random(8);
  unsigned char records[8 * kLength];
  char line[8 * Text::kItemWidth + Text::kLineSlack];
  for (const auto& [name, lineOfEight] : TypeParam::Lines()) {
    for (std::size_t v = 0; v < values.kCount; ++v) {
      for (std::size_t at = 0; at < 8; ++at) {
        for (unsigned char& byte : records) byte = static_cast<unsigned char>(random());
        std::memcpy(records + kLength * at, values.Record(v).data(), kLength);
        lineOfEight(line, records);
        for (std::size_t i = 0; i < 8; ++i) {
          std::size_t value = records[kLength * i];
          if (kLength == 2) value |= std::size_t{records[kLength * i + 1]} << 8;
          ASSERT_EQ(std::string(line + Text::kItemWidth * i, Text::kItemWidth), values.plain[value])
              << name << " value " << v << " at " << at << ", item " << i;
        }
      }
    }
  }
}

TYPED_TEST(DumpText, EveryLabel) {
  using Text = typename TypeParam::Text;
  Captured captured;
  for (std::size_t line = 0; line < 8192; ++line) {
    char label[Text::kLabelWidth];
    const std::size_t n = Text::Label(line, label);
    ASSERT_LE(n, Text::kLabelWidth);
    const auto first = static_cast<std::uint16_t>(line * 8);
    ASSERT_EQ(std::string(label, n), "\r\n" + captured.Of([&](Output& out) { TypeParam::PlainLabel(out, first); }))
        << TypeParam::kName << " line " << line;
  }
}

// The fast run from any place in a line, over 1 to 7 items, whole lines and
// more, up to the counter's wrap: the texts line by line as the plain
// writers make them.
TYPED_TEST(DumpText, RunsFromAnyPlaceOfALine) {
  using Text = typename TypeParam::Text;
  constexpr std::size_t kLength = Text::kRecordLength;
  Captured captured;
  std::mt19937 random(12);
  std::vector<unsigned char> records(40 * kLength);
  FastItems<Text> fast;  // one for all, as a run keeps one: labels made before are used again
  for (int start : {0, 1, 3, 6, 7, 8, 13, 32767, 65528, 65531, 65535}) {
    for (std::size_t count = 1; count <= 40; ++count) {
      for (unsigned char& byte : records) byte = static_cast<unsigned char>(random());
      std::string expected;
      for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint16_t>(start + i);
        if (number % 8 == 0) expected += "\r\n" + captured.Of([&](Output& out) { TypeParam::PlainLabel(out, number); });
        expected += captured.Of([&](Output& out) { TypeParam::PlainItem(out, &records[kLength * i]); });
      }
      for (const auto& named : TypeParam::Lines()) {
        const char* name = named.first;
        const auto lineOfEight = named.second;  // a structured binding cannot be captured before clang 16
        auto counter = static_cast<std::uint16_t>(start);
        const std::string text = captured.Of([&](Output& out) {
          fast.Run(out, lineOfEight, records.data(), records.data() + kLength, count, counter);
        });
        ASSERT_EQ(text, expected) << name << " from " << start << ", " << count << " items";
        ASSERT_EQ(counter, static_cast<std::uint16_t>(start + count));
      }
    }
  }
}

}  // namespace
