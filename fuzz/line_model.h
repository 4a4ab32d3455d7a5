/*
 * Splits a file's bytes into lines in one pass: CR LF ends a line, a lone CR only when the flag is
 * set, and a lone line feed stays as text.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines as the rules define them, each cut to the capacity.
inline std::vector<std::string> ModelLines(bool carriageReturnEndsLine, std::string_view file, std::size_t capacity) {
  std::string_view data = file.substr(0, file.find('\x1a'));  // nothing behind byte 26 counts
  std::vector<std::string> lines;
  std::string current;
  bool started = false;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' && carriageReturnEndsLine) {
      if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
    } else if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
      ++i;
    } else {
      current += c;
      started = true;
      continue;
    }
    lines.push_back(current.substr(0, capacity));
    current.clear();
    started = false;
  }
  // Bytes after the last line end make one more line; a file that stops at a line end gets no
  // empty one.
  if (started) lines.push_back(current.substr(0, capacity));
  return lines;
}
