#include "report/error_line.h"

#include <charconv>

#include "host/host.h"
#include "text/shown_text.h"

ErrorLine::ErrorLine(Host& host, std::string_view programName)
    : host_(host), highByteCharacters_(host.SystemConventions().highByteCharacters) {
  Add(programName);
  Add(": ");
}

bool ErrorLine::Room(std::size_t n) const {
  // Room is kept for the line end, CR LF at most.
  return used_ + n + 2 <= sizeof text_;
}

ErrorLine& ErrorLine::Add(std::string_view text) {
  while (!cut_ && !text.empty()) {
    const ShownUnit unit = NextShownUnit(text, highByteCharacters_);
    if (!Room(ShownSize(unit))) {
      cut_ = true;
      break;
    }
    used_ += WriteShownUnit(text, unit, text_ + used_);
    text.remove_prefix(unit.length);
  }
  return *this;
}

ErrorLine& ErrorLine::Add(unsigned long long number) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return Add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void ErrorLine::Send() {
  const Host::Conventions conventions = host_.SystemConventions();
  // Names shown at the console as typed, in the code page it shows.
  if (conventions.consoleText && host_.FactsOf(kStandardError).terminal)
    used_ = conventions.consoleText(text_, used_, sizeof text_ - 2);
  // A text line of the system's own: CR LF where that is Windows.
  if (conventions.commandPrompt) text_[used_++] = '\r';
  text_[used_++] = '\n';
  const char* p = text_;
  std::size_t left = used_;
  while (left > 0) {
    const Host::Transfer written = host_.WriteWithoutSignal(kStandardError, p, left);
    if (written.refusal || written.bytes == 0) break;
    p += written.bytes;
    left -= written.bytes;
  }
  used_ = 0;
}
