// FormatInt held against a plain reference: digits from snprintf (a loop for
// base 2), the padding, alignment and sign rules applied to a std::string.
//
// Input: the 16 value bits, signed or not, the width, the radix (most often
// one of the four radixes or "none given").
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/bounded_string.h"
#include "format/format_int.h"
#include "fuzz_check.h"

namespace {

// Returns false with text left empty when the radix is not 2, 8, 10 or 16, or when the field would
// pass 255 characters.
bool Reference(std::uint16_t bits, bool isSigned, int width, int radix, std::string& text) {
  text.clear();
  if (width == 32767) width = 14;
  if (radix == 32767) radix = 10;
  const long value = isSigned ? static_cast<std::int16_t>(bits) : static_cast<long>(bits);
  if (radix != 2 && radix != 8 && radix != 10 && radix != 16) return false;
  // Negated as a long, which holds the 32768 that comes from -32768; 16 bits would not.
  const unsigned long magnitude = static_cast<unsigned long>(value < 0 ? -value : value);
  std::string digits;
  if (radix == 2) {
    unsigned long m = magnitude;
    // Runs at least once, so that zero gives the digit 0.
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + (m & 1)));
      m >>= 1;
    } while (m != 0);
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, radix == 8 ? "%lo" : radix == 10 ? "%lu" : "%lX", magnitude);
    digits = buffer;
  }
  const std::string number = (value < 0 ? "-" : "") + digits;
  const int n = static_cast<int>(number.size());
  // A width too small in magnitude becomes the number's own length and turns positive, so a narrow
  // left-aligned request ends up with no padding at all.
  if (std::abs(width) < n) width = n;
  if (std::abs(width) > 255) return false;
  const char pad = width > 0 && radix != 10 ? '0' : ' ';
  std::string field(static_cast<std::size_t>(std::abs(width)), pad);
  const std::size_t at = width > 0 ? field.size() - number.size() : 0;
  field.replace(at, number.size(), number);
  // -5 in base 16 at width 6 is first 0000-5; the sign and the leading zero trade places to give
  // -00005. With blank padding or an exact fit, field[0] is no zero ahead of a sign and nothing
  // moves.
  if (field[0] == '0' && number[0] == '-') {
    field[at] = '0';
    field[0] = '-';
  }
  text = field;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const std::uint16_t bits = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  const bool isSigned = data[2] & 1;
  const auto width = static_cast<std::int16_t>(data[3] | (data[4] << 8));
  static constexpr std::int16_t kRadixes[] = {2, 8, 10, 16, kNoRadix};
  std::int16_t radix;
  if (data[5] < 250) radix = kRadixes[data[5] % 5];
  else if (size >= 8) radix = static_cast<std::int16_t>(data[6] | (data[7] << 8));
  else radix = static_cast<std::int16_t>(data[5] - 250);  // 0 to 5: no radix

  std::string expected;
  const bool expectedOk = Reference(bits, isSigned, width, radix, expected);
  BoundedString text(BoundedString::kMaxCapacity);
  // Old content must not survive a refusal: expected is then empty, so FormatInt has to clear the
  // text as well as return false.
  text.Assign("left over");
  const bool ok = FormatInt(bits, isSigned ? Signedness::Signed : Signedness::Unsigned, width, radix, text);
  CHECK(ok == expectedOk);
  CHECK(text.View() == expected);
  return 0;
}
