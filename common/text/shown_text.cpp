#include "text/shown_text.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069: they reorder
// what follows them on the line.
bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsShownCharacter(char32_t c) { return c > 0x9F && !IsBidiControl(c); }

}  // namespace

ShownUnit NextShownUnit(std::string_view text, const char32_t* highByteCharacters) {
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return {1, lead < 0x20 || lead == 0x7F};
  if (highByteCharacters) return {1, !IsShownCharacter(highByteCharacters[lead - 0x80])};

  // The length of the sequence and the range its second byte must lie in,
  // which rules out overlong forms, surrogates and code points past U+10FFFF.
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, true};
  }
  if (text.size() < length || at(1) < low || at(1) > high) return {1, true};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(at(i))) return {1, true};
    c = (c << 6) | (at(i) & 0x3F);
  }
  return {length, !IsShownCharacter(c)};
}

std::size_t WriteShownUnit(std::string_view text, ShownUnit unit, char* to) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (!unit.escaped) {
    for (std::size_t i = 0; i < unit.length; ++i) to[i] = text[i];
    return unit.length;
  }
  for (std::size_t i = 0; i < unit.length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    to[4 * i] = '\\';
    to[4 * i + 1] = 'x';
    to[4 * i + 2] = kHex[byte >> 4];
    to[4 * i + 3] = kHex[byte & 15];
  }
  return 4 * unit.length;
}
