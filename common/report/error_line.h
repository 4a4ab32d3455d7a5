#pragma once

#include <cstddef>
#include <string_view>

class Host;

// One line on standard error, "PROGRAM: ..." and a line feed, put together
// in a fixed buffer of its own and written at once. It allocates nothing, so
// it can follow a failed allocation; a line too long for the buffer is cut.
class ErrorLine {
 public:
  ErrorLine(Host& host, std::string_view programName);
  ErrorLine(const ErrorLine&) = delete;
  ErrorLine& operator=(const ErrorLine&) = delete;

  ErrorLine& Add(std::string_view text);
  ErrorLine& Add(unsigned long long number);
  // Text that may hold any byte: control bytes (0 to 31, 127) are shown as
  // \xHH, so that none can steer the terminal; bytes 128 to 255 too when
  // `escapeHigh`, for text that came as data.
  ErrorLine& AddShown(std::string_view text, bool escapeHigh);
  // Writes the line; a refusal is not reported anywhere else.
  void Send();

 private:
  void Put(char c);

  Host& host_;
  std::size_t used_ = 0;
  char text_[1024];
};
