#pragma once

#include <string>
#include <vector>

// Text with CR LF line ends, written readably with '\n'.
std::string Crlf(const std::string& lines);

// The lines of CR LF text, without their line ends; a final line that has
// no line end is included when it is not empty.
std::vector<std::string> CrlfLines(const std::string& text);
