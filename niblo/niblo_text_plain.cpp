/*
 * Writes line labels and byte items field by field, the reference for the fast path's tables.
 */
#include "niblo_text_plain.h"

#include "dump/write_int.h"
#include "output/output.h"

namespace niblo {

void WriteLabel(Output& out, std::uint16_t offset) {
  // Read as signed, offsets from 32768 up show negative: 40000 appears as -25536.
  WriteInt(out, offset, Signedness::Signed, 5);
  out.Write(" :");
  WriteInt(out, offset, Signedness::Signed, 4, 16);
  out.Write("|  ");
}

void WriteItem(Output& out, unsigned char byte) {
  out.Put(' ');
  out.Put(ViewOf(byte));
  WriteInt(out, byte, Signedness::Unsigned, 3);
  out.Put(':');
  WriteInt(out, byte, Signedness::Unsigned, 2, 16);
}

}  // namespace niblo
