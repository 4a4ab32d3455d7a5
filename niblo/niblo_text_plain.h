#pragma once

#include <cstdint>

class Output;

namespace niblo {

// The character shown for a byte: itself when printable, else a dot.
inline char ViewOf(unsigned char byte) { return byte < 32 || byte > 126 ? '.' : static_cast<char>(byte); }

// To `out`, each field formatted on its way out: the label of the
// line that starts at `offset` (without the line end in front), and one
// byte's item: blank, view, byte in 3, ":", byte in 2 hexadecimal digits.
void WriteLabel(Output& out, std::uint16_t offset);
void WriteItem(Output& out, unsigned char byte);

}  // namespace niblo
