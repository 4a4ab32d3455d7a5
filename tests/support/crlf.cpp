/*
 * Turns readable test text into CR LF text, and splits a program's CR LF output into lines that
 * can be checked singly.
 */
#include "crlf.h"

std::string Crlf(const std::string& lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  // Text ending in CR LF adds no empty last line here.
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}
