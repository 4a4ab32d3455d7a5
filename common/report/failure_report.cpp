#include "report/failure_report.h"

#include <charconv>

#include "output/output.h"
#include "text/shown_text.h"

namespace {

// The digits at the right of "    0" (decimal) or " 0000" (hexadecimal).
void WriteField(Output& out, unsigned value, bool hexadecimal) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, hexadecimal ? 16 : 10).ptr;
  const int n = static_cast<int>(end - digits);
  const char* pattern = hexadecimal ? " 0000" : "    0";
  for (int i = 0; i < 5 - n; ++i) out.Put(pattern[i]);
  for (int i = 0; i < n; ++i) out.Put(hexadecimal && digits[i] >= 'a' ? digits[i] - 'a' + 'A' : digits[i]);
}

// At a terminal the message's name could steer it (a title, a cleared
// screen): there it is shown as the line on standard error shows it, its
// bytes judged by the host's code page and shown in the console's, as the
// name was typed. Anywhere else it keeps its bytes, for whoever reads them.
void WriteMessage(Output& out, std::string_view message) {
  if (!out.Facts().terminal) {
    out.Write(message);
    return;
  }
  const Host::Conventions conventions = out.OnHost().SystemConventions();
  char shown[4 * kLongestShownUnit];  // a character the console lacks is shown as \xHH
  while (!message.empty()) {
    const ShownUnit unit = NextShownUnit(message, conventions.highByteCharacters);
    std::size_t n = WriteShownUnit(message, unit, shown);
    if (!unit.escaped && conventions.consoleText) n = conventions.consoleText(shown, n, sizeof shown);
    out.Write(shown, n);
    message.remove_prefix(unit.length);
  }
}

}  // namespace

void WriteFailureReport(Output& out, std::string_view message, int code, int status, const ReportLocation* location) {
  out.LineEnd();
  out.Write("? Error: ");
  WriteMessage(out, message);
  out.LineEnd();
  out.Write("  Error Code");
  WriteField(out, static_cast<unsigned>(code), false);
  if (status != 0) {
    out.Write(", Status ");
    WriteField(out, static_cast<unsigned>(status), true);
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

void WriteFailureReport(Output& out, const Failure& failure, const ReportLocation* location) {
  WriteFailureReport(out, failure.message, failure.code, failure.status, location);
}
