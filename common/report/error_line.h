#pragma once

#include <cstddef>
#include <string_view>

// One line on standard error, "PROGRAM: ..." and a line feed, put together
// in a fixed buffer and written at once. Every byte added is shown as
// NextShownUnit says, so that nothing on the line can steer the terminal.
// It allocates nothing, so it can follow a failed allocation; a line too
// long for the buffer is cut, between characters. The buffer is shared: one
// line is put together at a time.
class ErrorLine {
 public:
  explicit ErrorLine(std::string_view programName);
  ErrorLine(const ErrorLine&) = delete;
  ErrorLine& operator=(const ErrorLine&) = delete;

  ErrorLine& Add(std::string_view text);
  ErrorLine& Add(unsigned long long number);
  // Writes the line. A line that cannot be written (standard error closed,
  // full, a pipe without a reader) is dropped: it changes nothing else.
  void Send();

 private:
  bool Room(std::size_t n) const;

  std::size_t used_ = 0;
  bool cut_ = false;  // what comes after a cut is dropped too
};
