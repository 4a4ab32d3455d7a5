/*
 * Formats a 16-bit integer as padded text. FormatInt settles the defaults, converts the magnitude
 * to digits, then lays out sign, padding and digits in the order that width and radix ask for.
 * FormatIntInto runs it on a local string and copies the bytes out, with no terminating null.
 */
#include "format/format_int.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

bool FormatInt(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
               BoundedString& text) {
  text.Clear();
  int fieldWidth = width == kNoWidth ? 14 : width;
  const int base = radix == kNoRadix ? 10 : radix;
  // 0xFFFF is -1 when Signed and 65535 when Unsigned; 32 bits hold both, and also 32768, the
  // negation of -32768.
  const std::int32_t value = signedness == Signedness::Signed ? static_cast<std::int16_t>(bits) : bits;
  if (base != 2 && base != 8 && base != 10 && base != 16) return false;

  const bool negative = value < 0;
  char digits[16];  // 16 binary digits at the most
  char* const end =
      std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(negative ? -value : value), base).ptr;
  for (char* c = digits; c < end; ++c)
    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  const int n = static_cast<int>(end - digits) + (negative ? 1 : 0);

  int magnitudeOfWidth = std::abs(fieldWidth);
  // A field too narrow grows to fit instead of cutting digits. A negative width turns positive
  // here, which changes nothing as no padding is left.
  if (magnitudeOfWidth < n) {
    fieldWidth = n;
    magnitudeOfWidth = n;
  }
  if (magnitudeOfWidth > 255) return false;

  const unsigned char pad = fieldWidth > 0 && base != 10 ? '0' : ' ';
  const int padding = magnitudeOfWidth - n;
  auto appendDigits = [&] {
    for (const char* c = digits; c < end; ++c) text.Append(static_cast<unsigned char>(*c));
  };
  if (fieldWidth < 0) {
    if (negative) text.Append('-');
    appendDigits();
    for (int i = 0; i < padding; ++i) text.Append(pad);
    return true;
  }
  // Inside zero padding the sign leads: -008, not 00-8.
  if (negative && pad == '0') text.Append('-');
  for (int i = 0; i < padding; ++i) text.Append(pad);
  if (negative && pad != '0') text.Append('-');
  appendDigits();
  return true;
}

std::size_t FormatIntInto(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
                          char* to) {
  BoundedString text(BoundedString::kMaxCapacity);
  // The result can be ignored: on failure the text is empty, so 0 bytes are copied.
  FormatInt(bits, signedness, width, radix, text);
  std::memcpy(to, text.Data(), text.Size());
  return text.Size();
}
