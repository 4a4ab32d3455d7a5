#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "expand_fast.h"
#include "input/line_reader.h"
#include "line_limits.h"

namespace spral {

// The lines written short: longer than kLongestLine, or expanded past the
// column limit. Every path that writes a line tells it here, once a line and
// in order, so that the count and the first line's number hold whichever
// path took each line.
class CutLines {
 public:
  // A line taken whole from the input buffer; `size` may exceed kLongestLine.
  void Whole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width) {
    ++lines_;
    if (size > kLongestLine || expanded >= kMayBeCut) [[unlikely]]
      CheckWhole(line, size, expanded, width);
  }
  // Lines taken whole and written in full, many at a time.
  void WholeUncut(std::uint64_t lines) { lines_ += lines; }
  // A line read through ReadLine (`kept`) and SkipLine (`dropped`).
  void Read(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped, std::size_t expanded,
            std::int16_t width) {
    ++lines_;
    if (dropped.any || expanded >= kMayBeCut) [[unlikely]]
      CheckRead(kept, size, dropped, expanded, width);
  }

  std::uint64_t Count() const { return count_; }
  std::uint64_t First() const { return first_; }
  bool FirstHoldsLineFeed() const { return firstLineFeed_; }

  // One line on standard error when any line was cut; nothing otherwise.
  void Tell(Host& host) const;

 private:
  // An expansion shorter than this reached no limit.
  static constexpr std::size_t kMayBeCut = kColumnLimit - 2;

  void CheckWhole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width);
  void CheckRead(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped, std::size_t expanded,
                 std::int16_t width);
  void Cut(bool holdsLineFeed);

  std::uint64_t lines_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t first_ = 0;
  bool firstLineFeed_ = false;
};

}  // namespace spral
