#pragma once

#include <cstddef>
#include <string_view>

class Host;

// One line on standard error, "PROGRAM: ..." and the line end, put together
// in a fixed buffer and written at once. Every byte added is shown as
// NextShownUnit says, so that nothing on the line can steer the terminal.
// It allocates nothing, so it can follow a failed allocation; a line too
// long for the buffer is cut, between characters. The buffer is its own.
class ErrorLine {
 public:
  ErrorLine(Host& host, std::string_view programName);
  ErrorLine(const ErrorLine&) = delete;
  ErrorLine& operator=(const ErrorLine&) = delete;

  ErrorLine& Add(std::string_view text);
  ErrorLine& Add(unsigned long long number);
  // Writes the line. A line that cannot be written (standard error closed,
  // full, a pipe without a reader) is dropped: it changes nothing else.
  void Send();

 private:
  bool Room(std::size_t n) const;

  Host& host_;
  const char32_t* highByteCharacters_;  // the code page of names, null for UTF-8
  std::size_t used_ = 0;
  char text_[1025];  // 1023 characters and the line end
  bool cut_ = false;  // what comes after a cut is dropped too
};
