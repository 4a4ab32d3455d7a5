/*
 * Builds the line for standard error, leaving out what the user already sees when both outputs are
 * the same file.
 */
#include "report/error_copy.h"

#include "host/host.h"
#include "output/output_target.h"
#include "report/error_line.h"

void TellCopy(const char* programName, std::string_view message, int code, std::string_view detail,
              std::string_view advice) {
  const bool shared = SharesStandardOutput(kStandardError);
  if (shared && advice.empty()) return;
  ErrorLine line(programName);
  if (!shared) {
    line.Add(message);
    if (code != 0) line.Add(" (error code ").Add(static_cast<unsigned long long>(code)).Add(")");
    line.Add(detail);
    // The separator is needed only between the message and advice that follows it.
    if (!advice.empty()) line.Add("; ");
  }
  line.Add(advice).Send();
}
