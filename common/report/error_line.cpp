#include "report/error_line.h"

#include <cerrno>
#include <charconv>

#include "host/host.h"

namespace {
char gText[1025];  // 1023 characters and the line end
}  // namespace

ErrorLine::ErrorLine(std::string_view programName) {
  Add(programName);
  Add(": ");
}

void ErrorLine::Put(char c) {
  // Room is kept for the line end.
  if (used_ + 2 < sizeof gText) gText[used_++] = c;
}

ErrorLine& ErrorLine::Add(std::string_view text) {
  for (char c : text) Put(c);
  return *this;
}

ErrorLine& ErrorLine::Add(unsigned long long number) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return Add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

ErrorLine& ErrorLine::AddShown(std::string_view text, bool escapeHigh) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || (byte >= 128 && escapeHigh)) {
      Put('\\');
      Put('x');
      Put(kHex[byte >> 4]);
      Put(kHex[byte & 15]);
    } else {
      Put(c);
    }
  }
  return *this;
}

void ErrorLine::Send() {
  Host& host = CurrentHost();
  // A text line of the system's own: CR LF where that is Windows.
  if (host.SystemConventions().commandPrompt) gText[used_++] = '\r';
  gText[used_++] = '\n';
  const char* p = gText;
  std::size_t left = used_;
  while (left > 0) {
    const long n = host.Write(kStandardError, p, left);
    if (n == -EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  used_ = 0;
}
