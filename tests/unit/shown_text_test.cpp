// What a line on standard error shows of the bytes it is given: one rule for
// every line, checked here on the line itself and, unit by unit, against a
// model that encodes every code point rather than decoding bytes.
#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>

#include "fake_host.h"
#include "report/error_line.h"

namespace {

std::string Shown(const std::string& text) {
  FakeHost host;
  ErrorLine(host, "p").Add(text).Send();
  return host.Err();
}

TEST(ShownText, EveryLineShowsControlsAndBrokenTextEscaped) {
  struct Case {
    const char* what;
    std::string text, shown;
  };
  const Case cases[] = {
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"line feed", "a\nb", "a\\x0Ab"},
      {"ESC", "\x1b[2J", "\\x1B[2J"},
      {"0x1F, the last C0 control", "\x1f", "\\x1F"},
      {"0x20, blank", " ", " "},
      {"0x7E", "~", "~"},
      {"0x7F, DEL", "\x7f", "\\x7F"},
      {"0x80 alone", "\x80", "\\x80"},
      {"0x9B alone, the 8-bit CSI", "\x9b" "2J", "\\x9B2J"},
      {"0x9F alone", "\x9f", "\\x9F"},
      {"0xA0 alone", "\xa0", "\\xA0"},
      {"0xFF", "\xff", "\\xFF"},
      {"U+0080, the first C1 control", "\xc2\x80", "\\xC2\\x80"},
      {"U+009F, the last C1 control", "\xc2\x9f", "\\xC2\\x9F"},
      {"U+00A0", "\xc2\xa0", "\xc2\xa0"},
      {"an accented name", "caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
      {"a 4-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"U+061B beside U+061C", "\xd8\x9b", "\xd8\x9b"},
      {"U+061C, Arabic letter mark", "\xd8\x9c", "\\xD8\\x9C"},
      {"U+200D", "\xe2\x80\x8d", "\xe2\x80\x8d"},
      {"U+200E, U+200F", "\xe2\x80\x8e\xe2\x80\x8f", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F"},
      {"U+2010", "\xe2\x80\x90", "\xe2\x80\x90"},
      {"U+2029", "\xe2\x80\xa9", "\xe2\x80\xa9"},
      {"U+202A", "\xe2\x80\xaa", "\\xE2\\x80\\xAA"},
      {"U+202E, right-to-left override", "a\xe2\x80\xaet", "a\\xE2\\x80\\xAEt"},
      {"U+202F", "\xe2\x80\xaf", "\xe2\x80\xaf"},
      {"U+2065", "\xe2\x81\xa5", "\xe2\x81\xa5"},
      {"U+2066", "\xe2\x81\xa6", "\\xE2\\x81\\xA6"},
      {"U+2069", "\xe2\x81\xa9", "\\xE2\\x81\\xA9"},
      {"U+206A", "\xe2\x81\xaa", "\xe2\x81\xaa"},
      {"overlong NUL", "\xc0\x80", "\\xC0\\x80"},
      {"overlong 3 bytes", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"cut at the end", "ab\xe2\x80", "ab\\xE2\\x80"},
      {"cut by a letter", "\xe2\x80" "A", "\\xE2\\x80A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.text), "p: " + c.shown + "\n") << c.what;
}

// A line too long for its buffer is cut between characters: never inside an
// escape or a UTF-8 character, and nothing after the cut.
TEST(ShownText, ALongLineIsCutBetweenCharacters) {
  for (const std::string unit : {"\xc3\xa9", "\x01", "\xe2\x80\xae", "a"}) {
    std::string text;
    for (int i = 0; i < 1200; ++i) text += unit;
    FakeHost host;
    ErrorLine(host, "prog").Add(text).Add("END").Send();
    const std::string& err = host.Err();
    const std::string shown = Shown(unit).substr(3, Shown(unit).size() - 4);
    ASSERT_GT(err.size(), 7u);
    EXPECT_LE(err.size(), 1024u) << "past the buffer";
    EXPECT_EQ(err.back(), '\n');
    const std::string body = err.substr(6, err.size() - 7);
    EXPECT_EQ(body.size() % shown.size(), 0u) << "cut inside a character, or more after the cut";
    EXPECT_EQ(body.find_first_not_of(shown.substr(0, 1) == "\\" ? "\\x0123456789ABCDEF" : shown), std::string::npos);
    EXPECT_GT(6 + body.size() + shown.size(), 1024u - 1) << "cut early";
  }
}

// The model: every code point encoded, each with whether it is shown escaped.
struct Model {
  std::unordered_map<std::string, bool> escapedByEncoding;

  static std::string Encode(char32_t c) {
    std::string s;
    auto put = [&s](unsigned v) { s += static_cast<char>(v); };
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
    return s;
  }

  Model() {
    const char32_t bidi[] = {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                             0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      bool escaped = c < 0x20 || (c >= 0x7F && c < 0xA0);
      for (char32_t b : bidi) escaped = escaped || c == b;
      escapedByEncoding.emplace(Encode(c), escaped);
    }
  }

  // The first unit of `text` as the model sees it.
  ShownUnit First(const std::string& text) const {
    for (std::size_t n = 1; n <= 4 && n <= text.size(); ++n) {
      auto it = escapedByEncoding.find(text.substr(0, n));
      if (it != escapedByEncoding.end()) return {n, it->second};
    }
    return {1, true};
  }
};

const Model& TheModel() {
  static const Model model;
  return model;
}

void ExpectAsModel(const std::string& text) {
  const ShownUnit got = NextShownUnit(text);
  const ShownUnit want = TheModel().First(text);
  ASSERT_TRUE(got.length == want.length && got.escaped == want.escaped)
      << "bytes " << ::testing::PrintToString(text) << ": length " << got.length << " escaped " << got.escaped
      << ", the model says " << want.length << " " << want.escaped;
}

TEST(ShownText, EveryUnitAsTheModelSaysIt) {
  // Every byte and pair of bytes; after a lead of three or four bytes,
  // every second byte with third and fourth bytes on either side of the
  // continuation range.
  const unsigned bounds[] = {0x00, 0x41, 0x7F, 0x80, 0xA5, 0xBF, 0xC0, 0xFF};
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      ExpectAsModel(std::string(1, static_cast<char>(a)));
      ExpectAsModel(two);
      if (a < 0xE0) continue;
      for (unsigned c : bounds)
        for (unsigned d : bounds) ExpectAsModel(two + static_cast<char>(c) + static_cast<char>(d));
    }
  }
  std::mt19937 random(26);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int k = 0; k < 4; ++k) {
      // Mostly continuation bytes, so that whole characters come up.
      const unsigned byte = k > 0 && random() % 4 != 0 ? 0x80 + random() % 64 : random() % 256;
      text += static_cast<char>(byte);
    }
    ExpectAsModel(text);
  }
  // Every code point, whole and cut short.
  for (const auto& [encoding, escaped] : TheModel().escapedByEncoding) {
    const ShownUnit got = NextShownUnit(encoding);
    ASSERT_EQ(got.length, encoding.size()) << ::testing::PrintToString(encoding);
    ASSERT_EQ(got.escaped, escaped) << ::testing::PrintToString(encoding);
    if (encoding.size() > 1) ExpectAsModel(encoding.substr(0, encoding.size() - 1));
  }
}

}  // namespace
