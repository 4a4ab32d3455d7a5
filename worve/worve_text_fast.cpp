/*
 * Builds the fast path's line labels, which must match the plain path's.
 */
#include "worve_text_fast.h"

#include "format/format_int.h"

namespace worve {

std::size_t MakeLabel(std::size_t line, char* text) {
  text[0] = '\r';
  text[1] = '\n';
  const auto first = static_cast<std::uint16_t>(line * 8);
  std::size_t n = 2 + FormatIntInto(first, Signedness::Signed, 5, kNoRadix, text + 2);
  std::memcpy(text + n, "|  ", 3);
  return n + 3;
}

}  // namespace worve
