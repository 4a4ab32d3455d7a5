#pragma once

#include <cstddef>
#include <string_view>

// How bytes from outside (a name, a reply) are shown in a line on a
// terminal, so that none can steer it: C0 controls, DEL, C1 controls, the
// Unicode bidirectional controls and bytes that are not valid UTF-8 are
// shown as \xHH, each byte; valid UTF-8 text is shown as it is.
struct ShownUnit {
  std::size_t length;  // bytes: 1, or a whole UTF-8 character
  bool escaped;
};

// The unit at the start of `text` (not empty). With `highByteCharacters`
// (the characters of bytes 128 to 255, 0 for none) the text is in that
// single-byte code page instead, judged by the same rule.
ShownUnit NextShownUnit(std::string_view text, const char32_t* highByteCharacters = nullptr);

// The most bytes one unit is shown as: a UTF-8 character of 4 bytes, each
// escaped.
inline constexpr std::size_t kLongestShownUnit = 16;
inline std::size_t ShownSize(ShownUnit unit) { return unit.escaped ? 4 * unit.length : unit.length; }
// Writes the unit at the start of `text` as it is shown into `to`, which has
// room for ShownSize(unit) bytes; gives that size.
std::size_t WriteShownUnit(std::string_view text, ShownUnit unit, char* to);
