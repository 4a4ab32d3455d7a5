/*
 * Gathers what a run has to tell about its text: lines cut short, line feeds without a carriage
 * return, and an end at an early byte 26. The counts and first line numbers rest on `lines_`, so
 * lines must be told in order. Text joins the parts that apply, and Tell sends them as one error
 * line.
 */
#include "line_notice.h"

#include "host/host.h"
#include "report/error_line.h"

namespace spral {
namespace {

// The expansion written stops at the limit; had it not, it would be longer.
bool ExpansionCut(const unsigned char* kept, std::size_t size, std::size_t expanded, std::int16_t width) {
  return ExpandedLength(width, kept, size) > expanded;
}

// Index 0 counts as lone without a look at the byte before it, so the text passed must start a
// line.
bool LoneLineFeedAt(const unsigned char* text, std::size_t i) {
  return text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
}

}  // namespace

std::size_t LineNotice::CountLineFeeds(const unsigned char* text, std::size_t size) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < size; ++i) n += text[i] == '\n';
  return n;
}

void LineNotice::WholeUncut(const Kernels& kernels, const unsigned char* text, std::size_t size,
                            std::uint64_t lines) {
  // The lines start at `text`, so a line feed there ends none; elsewhere one
  // right behind a CR is that line's end. Most text has none: the count
  // only where the quick test finds one.
  if (kernels.holdsLoneLineFeed(text, size)) [[unlikely]] {
    std::uint64_t line = lines_ + 1;
    for (std::size_t i = 0; i < size; ++i) {
      if (!LoneLineFeedAt(text, i)) {
        line += text[i] == '\r';
        continue;
      }
      if (lineFeeds_++ == 0) firstLineFeed_ = line;
    }
  }
  lines_ += lines;
}

void LineNotice::CheckWhole(const unsigned char* line, std::size_t size, std::size_t expanded, std::int16_t width) {
  const std::size_t kept = size < kLongestLine ? size : kLongestLine;
  // ExpandedLength walks the characters again, so it is left out where the length alone decides.
  if (size > kLongestLine || ExpansionCut(line, kept, expanded, width)) CutOne();
}

void LineNotice::CheckRead(const unsigned char* kept, std::size_t size, LineReader::Dropped dropped,
                           std::size_t expanded, std::int16_t width) {
  // The dropped characters are no longer at hand; `dropped.any` speaks for them, and only the kept
  // ones are measured.
  if (dropped.any || ExpansionCut(kept, size, expanded, width)) CutOne();
}

void LineNotice::CutOne() {
  // `lines_` must already include the cut line here, or the number told would be one too low.
  if (cut_++ == 0) firstCut_ = lines_;
}

void LineNotice::LineFeeds(std::uint64_t n) {
  // Tested before the count is raised. A call with n of 0 leaves the count at 0, so a later call
  // still sets the line.
  if (lineFeeds_ == 0) firstLineFeed_ = lines_;
  lineFeeds_ += n;
}

std::string LineNotice::Text(const Host::Conventions& conventions) const {
  static_assert(kLongestLine == 132 && kColumnLimit == 250, "the notice names both");
  std::string text;
  if (cut_ != 0) {
    text += std::to_string(cut_) + (cut_ == 1 ? " line" : " lines");
    text += " cut at 132 characters or column 250, the first is line " + std::to_string(firstCut_);
  }
  if (lineFeeds_ != 0) {
    // The separator goes in only behind an earlier part, so any mix of the three reads as one
    // sentence.
    if (!text.empty()) text += "; ";
    text += std::to_string(lineFeeds_) + (lineFeeds_ == 1 ? " line feed" : " line feeds");
    text += " without a carriage return, the first in line " + std::to_string(firstLineFeed_);
    text += ": for LF text use ";
    text += conventions.commandPrompt ? kLfTextAtCommandPrompt : kLfTextAtShell;
  }
  if (endOfText_.early) {
    if (!text.empty()) text += "; ";
    text += "the text ended at a byte 26 (Ctrl-Z) in line " + std::to_string(endOfTextLine_);
    // The number of bytes left over is told only when it was counted; otherwise the wording does
    // without one.
    if (endOfText_.counted)
      text += ", and the " + std::to_string(endOfText_.after) +
              (endOfText_.after == 1 ? " byte after it was not read" : " bytes after it were not read");
    else
      text += ", and what followed it was not read";
    text += conventions.commandPrompt ? ": remove that byte to read past it" : ": to read past it use tr -d '\\032' < FILE | spral CON";
  }
  return text;
}

void LineNotice::Tell(Host& host, const char* programName) const {
  // These are the same three conditions that Text tests, so an empty notice is never sent; a new
  // part needs its condition in both places.
  if (cut_ == 0 && lineFeeds_ == 0 && !endOfText_.early) return;
  ErrorLine(host, programName).Add(Text(host.SystemConventions())).Send();
}

}  // namespace spral
