#pragma once

#include <cstddef>
#include <cstdint>

#include "cut_lines.h"
#include "expand_fast.h"
#include "input/line_reader.h"
#include "output/output.h"

namespace spral {

// The next line, when its end is already in the input buffer, expanded from
// there straight into the output buffer and ended with CR LF, as the plain
// path would write it: cut to its first kLongestLine characters, expanded up
// to `limit`, and told to `cuts`. False, with nothing taken, leaves the line
// to the plain path.
[[gnu::always_inline]] inline bool ExpandBufferedLine(LineReader& input, std::int16_t width, std::int16_t limit,
                                                      Output& out, CutLines& cuts) {
  const unsigned char* text;
  std::size_t length;
  if (!input.TakeBufferedLine(text, length)) return false;
  char* to = out.Reserve(static_cast<std::size_t>(limit) + kExpandSlack);
  const std::size_t n =
      ExpandInto(width, text, length < kLongestLine ? length : kLongestLine, reinterpret_cast<unsigned char*>(to), limit);
  cuts.Whole(text, length, n, width);
  to[n] = '\r';
  to[n + 1] = '\n';
  out.Commit(n + 2);
  return true;
}

}  // namespace spral
