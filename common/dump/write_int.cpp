/*
 * Formats a 16-bit integer into a local string first and writes it only when that succeeds, so a
 * refused field leaves no partial text in the output.
 */
#include "dump/write_int.h"

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "output/output.h"
#include "text/bounded_string.h"

void WriteInt(Output& out, std::uint16_t bits, Signedness signedness, std::int16_t width, std::int16_t radix) {
  BoundedString text(BoundedString::kMaxCapacity);
  if (!FormatInt(bits, signedness, width, radix, text))
    FailFile(FileErrorKind::DataFormat, signedness == Signedness::Signed ? error_code::kSignedField : error_code::kUnsignedField, "USER");
  out.Write(text.Data(), text.Size());
}
