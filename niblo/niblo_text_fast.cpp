/*
 * Makes the ready texts that the fast dump copies: a table of byte items and the line labels,
 * equal to what WriteItem and WriteLabel write.
 */
#include "niblo_text_fast.h"

#include <cstdint>

#include "format/format_int.h"

namespace niblo {

const ItemTable kItems = [] {
  ItemTable items{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    char* text = items.text[byte];
    // Byte 130 gives " .130:82", which fills the eight characters exactly; there is no terminating
    // zero.
    text[0] = ' ';
    text[1] = ViewOf(static_cast<unsigned char>(byte));
    const auto bits = static_cast<std::uint16_t>(byte);
    std::size_t n = 2 + FormatIntInto(bits, Signedness::Unsigned, 3, kNoRadix, text + 2);
    text[n++] = ':';
    FormatIntInto(bits, Signedness::Unsigned, 2, 16, text + n);
  }
  return items;
}();

std::size_t MakeLabel(std::size_t line, char* text) {
  const auto offset = static_cast<std::uint16_t>(line * 8);
  text[0] = '\r';
  text[1] = '\n';
  std::size_t n = 2 + FormatIntInto(offset, Signedness::Signed, 5, kNoRadix, text + 2);
  std::memcpy(text + n, " :", 2);
  n += 2;
  n += FormatIntInto(offset, Signedness::Signed, 4, 16, text + n);
  std::memcpy(text + n, "|  ", 3);
  return n + 3;
}

}  // namespace niblo
