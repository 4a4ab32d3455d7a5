/*
 * Builds the text of failure messages from their parts: a multi-line report whose status and
 * location parts appear only for nonzero values, and a one-line form. A separate step rewrites a
 * line worded for a POSIX shell into cmd.exe's terms on Windows and returns it unchanged
 * elsewhere. The functions share no state, so they can be called in any order.
 */
#include "report_text.h"

#include <cstdio>
#include <regex>

std::string FailureReport(const std::string& message, int code, int status, int statement) {
  char line[64];
  std::string report = "\r\n? Error: " + message + "\r\n";
  std::snprintf(line, sizeof line, "  Error Code%5d", code);
  report += line;
  if (status != 0) {
    // Hexadecimal fields are padded from " 0000".
    std::snprintf(line, sizeof line, "%X", static_cast<unsigned>(status));
    std::string digits = line;
    // Status 0x1F gives "1F", takes three characters of padding and shows as " 001F"; five or more
    // digits get none.
    report += ", Status " + (digits.size() < 5 ? std::string(" 0000").substr(0, 5 - digits.size()) : "") + digits;
  }
  report += "\r\n";
  if (statement != 0) {
    std::snprintf(line, sizeof line, " Line %5d In NIBLO Of NIBLO       \r\n", statement);
    report += line;
  }
  return report + kReportLastLine;
}

// `detail` is added as it stands, so it must bring its own separator, such as "; ".
std::string FailureLine(const std::string& program, const std::string& message, int code, const std::string& detail) {
  return program + ": " + message + " (error code " + std::to_string(code) + ")" + detail + kErrorLineEnd;
}

std::string AsTheHostSays(std::string line) {
#ifdef _WIN32
  // The loop over many files, and a byte 26 no tool there removes.
  line = std::regex_replace(line, std::regex("for f in ([^;]*); do ([^ ]*) \"\\$f\"( [^>]*)? > \"\\$f[^\"]*\"; done"),
                            "for %f in ($1) do $2 %f$3");
  line = std::regex_replace(line, std::regex(": to read past it use tr -d '\\\\032' < FILE \\| spral CON"),
                            ": remove that byte to read past it");
  const std::string sed = "sed 's/$/\\r/' FILE | spral CON";
  if (std::size_t at = line.find(sed); at != std::string::npos) line.replace(at, sed.size(), "find /v \"\" < FILE | spral CON");
  // A quote mark, not an apostrophe between two letters (a name's).
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // This must follow the replacements above, which match text that still holds its apostrophes.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '\'' && !(i > 0 && i + 1 < line.size() && letter(line[i - 1]) && letter(line[i + 1]))) line[i] = '"';
  // An inserted CR moves the LF to at + 1, so resuming at at + 2 avoids finding it again.
  for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 2))
    if (at == 0 || line[at - 1] != '\r') line.insert(at, 1, '\r');
#endif
  return line;
}

std::string TooLongNameAdvice(const std::string& program, const std::string& word, int most) {
#ifdef _WIN32
  return "; a name has at most " + std::to_string(most) + " characters here: use " + program + " CON < \"" + word + "\"";
#else
  (void)program;
  (void)word;
  return "; a parameter has more than " + std::to_string(most) +
         " characters, the most taken there: for a longer name use CON < path";
#endif
}
