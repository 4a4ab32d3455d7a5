#include "niblo_text_plain.h"

#include "dump/write_int.h"
#include "output/output.h"

namespace niblo {

void WriteLabel(std::uint16_t offset) {
  Output& out = StandardOutput();
  WriteInt(offset, Signedness::Signed, 5);
  out.Write(" :");
  WriteInt(offset, Signedness::Signed, 4, 16);
  out.Write("|  ");
}

void WriteItem(unsigned char byte) {
  Output& out = StandardOutput();
  out.Put(' ');
  out.Put(ViewOf(byte));
  WriteInt(byte, Signedness::Unsigned, 3);
  out.Put(':');
  WriteInt(byte, Signedness::Unsigned, 2, 16);
}

}  // namespace niblo
