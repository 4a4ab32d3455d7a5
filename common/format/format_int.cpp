#include "format/format_int.h"

#include <cstdlib>
#include <cstring>

#include "report/failure.h"
#include "output/output.h"

bool FormatInt(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
               BoundedString& text) {
  text.Clear();
  int fieldWidth = width == kNoWidth ? 14 : width;
  int base = radix == kNoRadix ? 10 : radix;
  std::int32_t value = signedness == Signedness::Signed ? static_cast<std::int16_t>(bits) : bits;
  if (base != 2 && base != 8 && base != 10 && base != 16) return false;

  bool negative = value < 0;
  std::uint32_t magnitude = static_cast<std::uint32_t>(negative ? -value : value);
  char digits[20];
  int n = 0;
  do {
    unsigned digit = magnitude % static_cast<unsigned>(base);
    digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    magnitude /= static_cast<unsigned>(base);
  } while (magnitude != 0);
  if (negative) digits[n++] = '-';

  int magnitudeOfWidth = std::abs(fieldWidth);
  if (magnitudeOfWidth < n) {
    fieldWidth = n;
    magnitudeOfWidth = n;
  }
  if (magnitudeOfWidth > 255) return false;

  const unsigned char pad = fieldWidth > 0 && base != 10 ? '0' : ' ';
  const int padding = magnitudeOfWidth - n;
  if (fieldWidth < 0) {
    for (int i = n; i-- > 0;) text.Append(static_cast<unsigned char>(digits[i]));
    for (int i = 0; i < padding; ++i) text.Append(pad);
    return true;
  }
  // Inside zero padding the sign leads: -008, not 00-8.
  int i = n;
  if (padding > 0 && pad == '0' && negative) {
    text.Append('-');
    --i;
  }
  for (int p = 0; p < padding; ++p) text.Append(pad);
  while (i-- > 0) text.Append(static_cast<unsigned char>(digits[i]));
  return true;
}

std::size_t FormatIntInto(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix,
                          char* to) {
  BoundedString text(BoundedString::kMaxCapacity);
  FormatInt(bits, signedness, width, radix, text);
  std::memcpy(to, text.Data(), text.Size());
  return text.Size();
}

void WriteInt(std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix) {
  BoundedString text(BoundedString::kMaxCapacity);
  if (!FormatInt(bits, signedness, width, radix, text))
    FailFile(FileErrorKind::DataFormat, signedness == Signedness::Signed ? 1123 : 1125, "USER");
  StandardOutput().Write(text.Data(), text.Size());
}
