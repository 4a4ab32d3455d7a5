/*
 * Settles which lines were written short, and keeps their count, the first one's number and
 * whether that one holds a line feed. Whole and Read in the header number each line and pass on
 * just those that may be cut; CheckWhole and CheckRead decide.
 */
#include "cut_lines.h"

#include "host/host.h"
#include "report/error_line.h"

namespace spral {
namespace {

bool HoldsLineFeed(const unsigned char* text, std::size_t size) { return std::memchr(text, '\n', size) != nullptr; }

// The expansion written stops at the limit; had it not, it would be longer.
bool ExpansionCut(const unsigned char* kept, std::size_t size, std::size_t expanded, std::int16_t width) {
  // At width 8, 31 tabs expand to 248 either way and are not cut; 40 tabs would give 320 but stop
  // at 249.
  return ExpandedLength(width, kept, size) > expanded;
}

}  // namespace

void CutLines::CheckWhole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width) {
  const std::size_t kept = size < kLongestLine ? size : kLongestLine;
  // A line over the length is cut whatever its expansion, so that is tested before measuring. The
  // search for a line feed runs for the first cut line alone, the one whose answer is kept.
  if (size > kLongestLine || ExpansionCut(line, kept, expanded, width))
    Cut(count_ == 0 && HoldsLineFeed(line, size));
}

void CutLines::CheckRead(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped,
                         std::size_t expanded, std::int16_t width) {
  if (dropped.any || ExpansionCut(kept, size, expanded, width))
    Cut(count_ == 0 && (dropped.lineFeed || HoldsLineFeed(kept, size)));
}

void CutLines::Cut(bool holdsLineFeed) {
  if (count_++ == 0) {
    // The line was counted before the check, so this is its number, from 1.
    first_ = lines_;
    firstLineFeed_ = holdsLineFeed;
  }
}

void CutLines::Tell() const {
  static_assert(kLongestLine == 132 && kColumnLimit == 250, "the line below names both");
  if (count_ == 0) return;
  ErrorLine line("spral");
  line.Add(count_).Add(count_ == 1 ? " line" : " lines").Add(" cut at 132 characters or column 250, the first is line ");
  line.Add(first_);
  if (firstLineFeed_) {
    line.Add(", which holds line feeds: for LF text use ");
    line.Add(CurrentHost().SystemConventions().commandPrompt ? kLfTextAtCommandPrompt : kLfTextAtShell);
  }
  line.Send();
}

}  // namespace spral
