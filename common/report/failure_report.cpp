#include "report/failure_report.h"

#include "output/output.h"

namespace {

// The digits at the right of "    0" (decimal) or " 0000" (hexadecimal).
void WriteField(Output& out, unsigned value, bool hexadecimal) {
  char digits[16];
  int n = 0;
  const unsigned base = hexadecimal ? 16 : 10;
  do {
    digits[n++] = "0123456789ABCDEF"[value % base];
    value /= base;
  } while (value != 0);
  const char* pattern = hexadecimal ? " 0000" : "    0";
  for (int i = 0; i < 5 - n; ++i) out.Put(pattern[i]);
  while (n-- > 0) out.Put(digits[n]);
}

}  // namespace

void WriteFailureReport(const Failure& failure, const ReportLocation* location) {
  Output& out = StandardOutput();
  out.LineEnd();
  out.Write("? Error: ");
  out.Write(failure.message);
  out.LineEnd();
  out.Write("  Error Code");
  WriteField(out, static_cast<unsigned>(failure.code), false);
  if (failure.status != 0) {
    out.Write(", Status ");
    WriteField(out, static_cast<unsigned>(failure.status), true);
  }
  out.LineEnd();
  if (location) {
    out.Write(" Line ");
    WriteField(out, static_cast<unsigned>(location->statement), false);
    out.Write(" In ");
    out.Write(location->program);
    out.Write(" Of ");
    out.Write(location->module);
    out.LineEnd();
  }
  // No address of the running process is ever shown.
  out.Write("PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000");
  out.LineEnd();
}
