#include "worve_text_plain.h"

#include "dump/write_int.h"
#include "output/output.h"

namespace worve {

void WriteLabel(std::uint16_t first) {
  WriteInt(first, Signedness::Signed, 5);
  StandardOutput().Write("|  ");
}

void WriteItem(std::int16_t value) {
  Output& out = StandardOutput();
  out.Put(ViewOf(value));
  WriteInt(static_cast<std::uint16_t>(value), Signedness::Signed, 6);
  out.Write("  ");
}

}  // namespace worve
