#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "expand_fast.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "kernels/kernels.h"
#include "line_limits.h"

namespace spral {

// How LF text is given CR LF line ends on its way in, in the user's shell.
inline constexpr const char* kLfTextAtShell = "sed 's/$/\\r/' FILE | spral CON";
inline constexpr const char* kLfTextAtCommandPrompt = "find /v \"\" < FILE | spral CON";

// What the run tells on standard error at its end: the lines written short
// (longer than kLongestLine, or expanded past the column limit), the line
// feeds read without a carriage return before them, which end no line here,
// and a byte 26 that ended the text before the data did.
// Every path that writes a line tells it here, once a line and in order, so
// that the counts and the first lines' numbers hold whichever path took each
// line.
class LineNotice {
 public:
  // A line taken whole from the input buffer; `size` may exceed kLongestLine.
  void Whole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width) {
    ++lines_;
    if (std::memchr(line, '\n', size) != nullptr) [[unlikely]]
      LineFeeds(CountLineFeeds(line, size));
    if (size > kLongestLine || expanded >= kMayBeCut) [[unlikely]]
      CheckWhole(line, size, expanded, width);
  }
  // Whole lines written in full, many at a time: the `size` bytes at `text`,
  // line ends included, looked at with the run's kernels.
  void WholeUncut(const Kernels& kernels, const unsigned char* text, std::size_t size, std::uint64_t lines);
  // A line read through ReadLine (`kept`) and SkipLine (`dropped`).
  void Read(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped, std::size_t expanded,
            std::int16_t width) {
    ++lines_;
    if (const std::size_t n = CountLineFeeds(kept, size) + dropped.lineFeeds) [[unlikely]]
      LineFeeds(n);
    if (dropped.any || expanded >= kMayBeCut) [[unlikely]]
      CheckRead(kept, size, dropped, expanded, width);
  }

  // How the input ended, after its last line was told.
  void Ended(const LineReader::TextEnd& end) {
    if (!end.early) return;
    endOfText_ = end;
    endOfTextLine_ = end.inLine ? lines_ : lines_ + 1;
  }

  std::uint64_t Cut() const { return cut_; }
  std::uint64_t FirstCut() const { return firstCut_; }
  std::uint64_t LineFeeds() const { return lineFeeds_; }
  std::uint64_t FirstLineFeed() const { return firstLineFeed_; }

  // The notice, without the program's name, its advice in the words of the
  // user's shell; empty when there is nothing to tell.
  std::string Text(const Host::Conventions& conventions) const;
  // The notice as one line on standard error, when there is one.
  void Tell(Host& host, const char* programName) const;

 private:
  // An expansion shorter than this reached no limit.
  static constexpr std::size_t kMayBeCut = kColumnLimit - 2;

  static std::size_t CountLineFeeds(const unsigned char* text, std::size_t size);
  void CheckWhole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width);
  void CheckRead(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped, std::size_t expanded,
                 std::int16_t width);
  void CutOne();
  // `n` more in the line just told.
  void LineFeeds(std::uint64_t n);

  std::uint64_t lines_ = 0;
  std::uint64_t cut_ = 0;
  std::uint64_t firstCut_ = 0;
  std::uint64_t lineFeeds_ = 0;
  std::uint64_t firstLineFeed_ = 0;
  LineReader::TextEnd endOfText_;
  std::uint64_t endOfTextLine_ = 0;
};

}  // namespace spral
