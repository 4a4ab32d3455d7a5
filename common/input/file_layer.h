#pragma once

#include <string_view>

#include "text/bounded_string.h"

// What an opened name reads from.
struct OpenedInput {
  enum class Kind { File, StandardInput, StandardError, Empty } kind = Kind::File;
  int fd = -1;  // for Kind::File
};

// One variant of the file layer: the short-name variant or the path-name
// variant. A program links exactly one of them.
struct FileLayer {
  // A carriage return alone ends a line (short names), or only CR LF does.
  bool carriageReturnEndsLine;
  // How much of the name a reader keeps for its failure messages.
  std::size_t keptNameLength;
  // Opens `name` (trailing blanks already removed) for reading; a name that
  // cannot be opened ends the run with the failure report.
  OpenedInput (*open)(std::string_view name);
  // Names are paths (directories and all), or short names of the current folder.
  bool takesPaths;
};

extern const FileLayer kShortNameLayer;
extern const FileLayer kPathNameLayer;
