#pragma once

#include <cstddef>
#include <cstdint>

#include "expand_fast.h"
#include "input/line_reader.h"
#include "kernels/kernels.h"
#include "line_notice.h"
#include "output/output.h"

namespace spral {

// Output room one block walk asks for.
inline constexpr std::size_t kWalkRoom = 64 * 1024;
static_assert(kWalkRoom >= 2 * kWalkBlockRoom && kWalkRoom <= Output::kCapacity);
static_assert(kWalkLongestLine == kLongestLine, "the block walk cuts no line that the line path would keep");

// The next lines whose ends are already in the input buffer, expanded from
// there straight into the output buffer and ended with CR LF, as the plain
// path would write them: cut to their first kLongestLine characters, expanded
// up to `limit`, and told to `notice`, by the run's `kernels`. Whole blocks
// of lines go by the block walk (it takes no line that is cut), the rest one
// line at a time. False, with nothing taken, leaves the line to the plain
// path.
[[gnu::always_inline]] inline bool ExpandBufferedLine(const Kernels& kernels, LineReader& input, std::int16_t width,
                                                      std::int16_t limit, Output& out, LineNotice& notice) {
  const unsigned char* text;
  std::size_t length;
  if (input.PeekBufferedText(text, length)) {
    unsigned char* to = reinterpret_cast<unsigned char*>(out.Reserve(kWalkRoom));
    const WalkResult walked = kernels.walkBlocks(width, limit, text, length, to, kWalkRoom);
    if (walked.taken != 0) {
      input.ConsumeBufferedLines(walked.taken);
      out.Commit(walked.written);
      notice.WholeUncut(kernels, text, walked.taken, walked.lines);
      return true;
    }
  }
  if (!input.TakeBufferedLine(kernels, text, length)) return false;
  char* to = out.Reserve(static_cast<std::size_t>(limit) + kExpandSlack);
  const std::size_t n = ExpandInto(kernels, width, text, length < kLongestLine ? length : kLongestLine,
                                   reinterpret_cast<unsigned char*>(to), limit);
  notice.Whole(text, length, n, width);
  to[n] = '\r';
  to[n + 1] = '\n';
  out.Commit(n + 2);
  return true;
}

}  // namespace spral
