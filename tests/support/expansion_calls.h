#pragma once

// Both of spral's expansions, called as the program calls them.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "expand_fast.h"
#include "kernels/kernels.h"
#include "machine_levels.h"
#include "spral.h"
#include "text/bounded_string.h"

// The fast expansion as the program calls it: the line at the start of a
// buffer whose bytes behind it are tabs (as a next line's may be), into an
// output buffer with its slack.
inline std::string FastExpansion(const Kernels& kernels, std::int16_t width, const std::string& source,
                                 std::int16_t limit) {
  std::vector<unsigned char> text(spral::kLongestLine + spral::kExpandReadAhead, '\t');
  std::memcpy(text.data(), source.data(), source.size());
  std::vector<unsigned char> line(static_cast<std::size_t>(limit) - 1 + spral::kExpandSlack, '#');
  const std::size_t n = spral::ExpandInto(kernels, width, text.data(), source.size(), line.data(), limit);
  return std::string(reinterpret_cast<const char*>(line.data()), n);
}

// The same at every level the machine runs: their one result, or, where
// they differ, a text that says how (no expansion has a line end).
inline std::string FastExpansion(std::int16_t width, const std::string& source, std::int16_t limit = spral::kColumnLimit) {
  const std::string plain = FastExpansion(PlainKernels(), width, source, limit);
  for (const Kernels* level : MachineLevels()) {
    const std::string got = FastExpansion(*level, width, source, limit);
    if (got != plain) return std::string("\n") + level->name + " gives \"" + got + "\", plain \"" + plain + '"';
  }
  return plain;
}

inline BoundedString Line(const std::string& source) {
  BoundedString line(spral::kLongestLine);
  line.Assign(source);
  return line;
}

inline std::string PlainExpansion(std::int16_t width, const std::string& source, std::int16_t limit = spral::kColumnLimit) {
  BoundedString destination(255);
  spral::ExpandTabs(width, Line(source), destination, limit);
  return destination.Str();
}

