#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/bounded_string.h"
#include "input/byte_source.h"
#include "input/file_layer.h"
#include "input/run_input.h"
#include "kernels/kernels.h"
#include "kernels/line_scan_plain.h"

static_assert(ByteSource::kSlack >= kLineScanReadAhead && ByteSource::kSlack >= 64,
              "the line scan reads past the buffered bytes");

// Text input, line by line: a file opened by name, a device, or the console.
class LineReader {
 public:
  LineReader(RunInput& input, const FileLayer& layer) : input_(input), layer_(layer), own_(input.Context()) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  void Open(const BoundedString& name);
  // After Open: the file read, when it is not the one the name seems to say.
  const ReadInstead& Instead() const { return instead_; }
  // The console reader: standard input under the name "USER". A reply
  // read there ends at a line feed too, as no name can hold one, so that
  // a name piped in with a Linux line end is the name.
  void OpenConsole();

  bool AtEnd();
  // The next characters of the current line, at most `capacity`, never the line end.
  void ReadLine(BoundedString& line, std::size_t capacity);
  // What SkipLine dropped ahead of the line end.
  struct Dropped {
    bool any = false;             // a character of the line
    std::size_t lineFeeds = 0;    // the line feeds among them
  };
  // Drops the rest of the current line, its line end included.
  Dropped SkipLine();

  // Once AtEnd is true: whether a byte 26 ended the data before its end,
  // not as typed at a terminal, where it is how input ends.
  struct TextEnd {
    bool early = false;
    bool inLine = false;   // it stood after characters of the last line
    bool counted = false;  // `after` counts every byte behind it (a file)
    std::uint64_t after = 0;  // bytes behind it: all of them (counted), or at least these
  };
  // A file's size tells how much follows; of a pipe or a device, one more
  // read tells whether anything does, and `after` is what it brought.
  TextEnd EndOfText();

  // For callers that take whole lines at once: when the reader stands at the
  // start of a line whose end is already in the buffer, hands out its
  // characters in place and consumes the line, its line end included, as
  // AtEnd, ReadLine and SkipLine would; the run's kernels find the line end.
  // False when that is not so; the reader is then untouched and the plain
  // calls go on from there.
  bool TakeBufferedLine(const Kernels& kernels, const unsigned char*& text, std::size_t& length);

  // For callers that take many lines at once: when the reader stands at the
  // start of a line with bytes buffered, and a CR alone ends a line, hands
  // out the buffered bytes (ByteSource::kSlack more may be read). False when
  // that is not so. ConsumeBufferedLines then drops the first n of them, which
  // must be whole lines with their line ends.
  bool PeekBufferedText(const unsigned char*& text, std::size_t& available) const;
  void ConsumeBufferedLines(std::size_t n) { source_->Consume(n); }

 private:
  static constexpr int kLineEnd = -1;
  static constexpr int kDataEnd = -2;

  void OpenOn(ByteSource& source);
  int Fetch();
  // Ordinary characters at the head of the buffer, at most `limit`.
  std::size_t OrdinaryRun(std::size_t limit);
  void CheckReadable();

  RunInput& input_;
  const FileLayer& layer_;
  std::string name_;
  ReadInstead instead_;
  ByteSource own_;
  ByteSource* source_ = nullptr;
  bool open_ = false;
  bool atEnd_ = false;
  bool dataEnded_ = false;
  bool lookaheadValid_ = false;
  bool atLineEnd_ = false;
  bool lineFeedEndsLine_ = false;
  bool endOfText_ = false;        // a byte 26 ended the data
  bool endOfTextInLine_ = false;
  unsigned char lookahead_ = ' ';
  std::size_t consumed_ = 0;  // characters of the current line consumed
};

inline bool LineReader::TakeBufferedLine(const Kernels& kernels, const unsigned char*& text, std::size_t& length) {
  if (!open_ || atEnd_ || dataEnded_ || lookaheadValid_ || consumed_ != 0 || lineFeedEndsLine_) return false;
  // Nothing buffered: the bytes there may never have been read into.
  const std::size_t available = source_->Available();
  if (available == 0) return false;
  const unsigned char* p = source_->Next();
  const std::size_t n = kernels.specialByteAt(p, available);
  // The byte after the CR decides what the line end is; a byte 26 ends the data.
  if (n + 1 >= available || p[n] != kCarriageReturn) return false;
  std::size_t lineEnd = 1;
  if (p[n + 1] == kLineFeed) lineEnd = 2;
  else if (!layer_.carriageReturnEndsLine) return false;  // a CR inside the line
  text = p;
  length = n;
  source_->Consume(n + lineEnd);
  return true;
}

inline bool LineReader::PeekBufferedText(const unsigned char*& text, std::size_t& available) const {
  if (!open_ || atEnd_ || dataEnded_ || lookaheadValid_ || consumed_ != 0 || !layer_.carriageReturnEndsLine ||
      lineFeedEndsLine_)
    return false;
  available = source_->Available();
  text = source_->Next();
  return available != 0;
}
