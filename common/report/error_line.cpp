#include "report/error_line.h"

#include <cerrno>
#include <charconv>

#include "host/host.h"
#include "text/shown_text.h"

namespace {
char gText[1025];  // 1023 characters and the line end
}  // namespace

ErrorLine::ErrorLine(std::string_view programName) {
  Add(programName);
  Add(": ");
}

bool ErrorLine::Room(std::size_t n) const {
  // Room is kept for the line end, CR LF at most.
  return used_ + n + 2 <= sizeof gText;
}

ErrorLine& ErrorLine::Add(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  while (!cut_ && !text.empty()) {
    const ShownUnit unit = NextShownUnit(text);
    if (!Room(unit.escaped ? 4 * unit.length : unit.length)) {
      cut_ = true;
      break;
    }
    for (std::size_t i = 0; i < unit.length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[i]);
      if (unit.escaped) {
        gText[used_++] = '\\';
        gText[used_++] = 'x';
        gText[used_++] = kHex[byte >> 4];
        gText[used_++] = kHex[byte & 15];
      } else {
        gText[used_++] = text[i];
      }
    }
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
  Host& host = CurrentHost();
  // A text line of the system's own: CR LF where that is Windows.
  if (host.SystemConventions().commandPrompt) gText[used_++] = '\r';
  gText[used_++] = '\n';
  const char* p = gText;
  std::size_t left = used_;
  while (left > 0) {
    const long n = host.WriteWithoutSignal(kStandardError, p, left);
    if (n == -EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  used_ = 0;
}
