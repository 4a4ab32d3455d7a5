/*
 * Checks how a 16-bit value becomes a text field, first as a string and then as program output. A
 * table drives FormatInt over value, signedness, width and radix, and compares both its result and
 * the text it leaves behind. The WriteInt tests then run against a FakeHost, where the fields must
 * arrive joined and in call order, and a bad width or radix must raise a Failure and put nothing
 * out.
 */
#include "format/format_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "direct_calls.h"
#include "dump/write_int.h"
#include "fake_host.h"

namespace {

constexpr Signedness S = Signedness::Signed;
constexpr Signedness U = Signedness::Unsigned;

// The value is held as raw bits, since the signedness alone decides how they read: 65535 in width
// 5, radix 10 is "   -1" signed and "65535" unsigned.
struct FieldCase {
  std::uint16_t bits;
  Signedness signedness;
  std::int16_t width;
  std::int16_t radix;
  std::string text;  // empty: the call fails
};

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Zeros(std::size_t n) { return std::string(n, '0'); }
// Wraps modulo 65536, so -42 becomes 65494. The cast is explicit because a negative constant in a
// braced uint16_t initializer is a narrowing error.
std::uint16_t Bits(int value) { return static_cast<std::uint16_t>(value); }

TEST(FormatInt, Fields) {
  // A negative width pads on the right, and the sign counts as a column: -8 in width 4, radix 16
  // is "-008". kNoWidth gives 14 columns here, 12 of padding before two digits.
  const FieldCase cases[] = {
      {0, S, 5, 10, "    0"},
      {42, S, 5, 10, "   42"},
      {Bits(-42), S, 5, 10, "  -42"},
      {32767, S, 5, 10, "32767"},
      {Bits(-32768), S, 5, 10, "-32768"},
      {0, S, 4, 16, "0000"},
      {255, S, 4, 16, "00FF"},
      {32767, S, 4, 16, "7FFF"},
      {Bits(-1), S, 4, 16, "-001"},
      {Bits(-8), S, 4, 16, "-008"},
      {Bits(-256), S, 4, 16, "-100"},
      {Bits(-4096), S, 4, 16, "-1000"},
      {Bits(-32768), S, 4, 16, "-8000"},
      {65535, U, 4, 16, "FFFF"},
      {7, U, 3, 10, "  7"},
      {255, U, 3, 10, "255"},
      {10, U, 2, 16, "0A"},
      {255, U, 2, 16, "FF"},
      {5, S, 4, 2, "0101"},
      {8, S, 4, 8, "0010"},
      {Bits(-5), S, 4, 8, "-005"},
      {5, S, -3, 16, "5  "},
      {Bits(-5), S, -4, 10, "-5  "},
      {5, S, 0, 10, "5"},
      {42, S, kNoWidth, 10, Blanks(12) + "42"},
      {42, S, kNoWidth, 16, Zeros(12) + "2A"},
      {42, S, 5, kNoRadix, "   42"},
      {42, S, 5, 7, ""},
      {1, S, 256, 10, ""},
      // The same bits as the caller takes them.
      {65535, S, 4, 16, "-001"},
      {65535, U, 5, 10, "65535"},
      {65535, S, 5, 10, "   -1"},
      {32768, U, 4, 16, "8000"},
      // The width is a minimum, never a limit.
      {Bits(-32768), S, 1, 2, "-1000000000000000"},
      {Bits(-32768), S, -2, 10, "-32768"},
      {65535, U, 2, 10, "65535"},
      // A negative value fills the whole field: no padding left to trade.
      {Bits(-1), S, 2, 16, "-1"},
      {Bits(-15), S, 3, 16, "-0F"},
      // Zero padding is for positive widths and radices other than 10.
      {255, U, -4, 16, "FF  "},
      {Bits(-1), S, -5, 2, "-1   "},
      {9, S, 3, 8, "011"},
      // Width 255 is the widest field; one more either way fails.
      {5, S, 255, 10, Blanks(254) + "5"},
      {5, S, 255, 16, Zeros(254) + "5"},
      {Bits(-5), S, 255, 16, std::string("-").append(Zeros(253)).append("5")},
      {5, S, -255, 10, std::string("5").append(Blanks(254))},
      {5, S, 256, 16, ""},
      {5, S, -256, 10, ""},
      {5, U, 32766, 10, ""},
      {5, S, -32768, 10, ""},
      // Radices that are not 2, 8, 10 or 16.
      {5, S, 4, 0, ""},
      {5, S, 4, 1, ""},
      {5, S, 4, 36, ""},
      {5, S, 4, -10, ""},
  };
  for (const FieldCase& c : cases) {
    BoundedString text(BoundedString::kMaxCapacity);
    // Text left from before must not survive: success replaces it, and failure leaves the string
    // empty.
    text.Assign("stale");
    const bool ok = FormatInt(c.bits, c.signedness, c.width, c.radix, text);
    const std::string what = std::to_string(c.bits) + (c.signedness == S ? " signed" : " unsigned") +
                             ", width " + std::to_string(c.width) + ", radix " + std::to_string(c.radix);
    // Empty text can stand for failure because a field that succeeds holds at least one digit,
    // even for 0.
    EXPECT_EQ(ok, !c.text.empty()) << what;
    EXPECT_EQ(text.Str(), c.text) << what;
  }
}

TEST(WriteInt, WritesTheFieldAsItStands) {
  FakeHost host;
  {
    RunState run(host, "", {.blockSize = 512});
    WriteInt(run.output, Bits(-42), S, 5);
    WriteInt(run.output, 10, U, 2, 16);
    WriteInt(run.output, 7, U, -3);
    run.output.Flush();
  }
  // Fields of 5, 2 and 3 columns meet without a separator: "  -42", "0A", then "7  ", whose
  // omitted radix means decimal.
  EXPECT_EQ(host.Out(), "  -420A7  ");
}

TEST(WriteInt, FailureNamesTheOutputWithTheCodeOfTheSignedness) {
  FakeHost host;
  RunState run(host, "", {.blockSize = 512});
  Failure f = FailureOf([&run] { WriteInt(run.output, 42, S, 5, 7); });
  EXPECT_EQ(f.message, "Data format error in file USER");
  EXPECT_EQ(f.code, 1123);
  EXPECT_EQ(f.status, 0);
  // Here the radix is valid and the width is one past the limit of 255, so both causes share the
  // message and only the signedness changes the code.
  f = FailureOf([&run] { WriteInt(run.output, 42, U, 256, 10); });
  EXPECT_EQ(f.message, "Data format error in file USER");
  EXPECT_EQ(f.code, 1125);
  // Flushed before the check, so that any part of a field still held in the output would show up.
  run.output.Flush();
  EXPECT_EQ(host.Out(), "") << "a field that fails is not written at all";
}

}  // namespace
