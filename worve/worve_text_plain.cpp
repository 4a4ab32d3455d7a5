/*
 * Formats worve's labels and items field by field, the texts the fast path must equal.
 */
#include "worve_text_plain.h"

#include "dump/write_int.h"
#include "output/output.h"

namespace worve {

void WriteLabel(Output& out, std::uint16_t first) {
  WriteInt(out, first, Signedness::Signed, 5);
  out.Write("|  ");
}

void WriteItem(Output& out, std::int16_t value) {
  out.Put(ViewOf(value));
  // The cast keeps the bits and Signedness::Signed brings back the sign: -1 is passed as 65535.
  WriteInt(out, static_cast<std::uint16_t>(value), Signedness::Signed, 6);
  out.Write("  ");
}

}  // namespace worve
