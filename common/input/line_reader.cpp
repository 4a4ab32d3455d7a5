/*
 * Splits a byte source into text lines, holding one character of lookahead. Fetch turns bytes into
 * characters, line ends or the data's end; AtEnd keeps its result until ReadLine or SkipLine uses
 * it up. ReadLine stops before the line end and only SkipLine passes it, so reading successive
 * lines means calling both in turn.
 */
#include "input/line_reader.h"

#include <algorithm>
#include <cstring>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "input/input_opening.h"

void LineReader::Open(const BoundedString& name) {
  OpenOn(OpenInputByName(input_, layer_, name, open_, own_, name_, instead_));
}

void LineReader::OpenConsole() {
  if (open_) FailFile(FileErrorKind::Operation, error_code::kAlreadyOpen, "USER");
  name_ = "USER";
  OpenOn(input_.StandardInput());
  // Set after OpenOn, which clears it.
  lineFeedEndsLine_ = true;
}

void LineReader::OpenOn(ByteSource& source) {
  source_ = &source;
  open_ = true;
  atEnd_ = dataEnded_ = lookaheadValid_ = atLineEnd_ = lineFeedEndsLine_ = endOfText_ = false;
  consumed_ = 0;
}

int LineReader::Fetch() {
  if (dataEnded_ || !source_->Ensure(name_)) {
    dataEnded_ = true;
    return kDataEnd;
  }
  unsigned char c = *source_->Next();
  // The byte stays unconsumed in the buffer, where EndOfText later steps over it.
  if (c == kEndOfText) {
    dataEnded_ = true;  // nothing behind it is ever read
    endOfText_ = true;
    endOfTextInLine_ = consumed_ > 0;
    return kDataEnd;
  }
  source_->Consume(1);
  if (c == kLineFeed && lineFeedEndsLine_) return kLineEnd;
  if (c != kCarriageReturn) return c;

  if (layer_.carriageReturnEndsLine) {
    // A line feed right behind it is part of the line end, even in the next
    // block; leave that one to the next fetch rather than wait for it.
    if (source_->Available() == 0) source_->DropLineFeedNext();
    else if (*source_->Next() == kLineFeed) source_->Consume(1);
    return kLineEnd;
  }
  // This may refill the buffer, so c was copied out beforehand.
  if (!source_->Ensure(name_)) return c;  // a carriage return as the last byte
  if (*source_->Next() != kLineFeed) return c;
  source_->Consume(1);
  return kLineEnd;
}

// Counts the buffered bytes that need no look by Fetch. Each search covers only what the one
// before left, so the nearest special byte wins: "AB", CR, "C" with limit 10 gives 2. Zero sends
// the caller to Fetch, which also refills.
std::size_t LineReader::OrdinaryRun(std::size_t limit) {
  std::size_t available = source_->Available();
  if (dataEnded_ || available == 0) return 0;
  const unsigned char* p = source_->Next();
  std::size_t n = available < limit ? available : limit;
  if (const void* cr = std::memchr(p, kCarriageReturn, n))
    n = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - p);
  if (const void* eot = std::memchr(p, kEndOfText, n))
    n = static_cast<std::size_t>(static_cast<const unsigned char*>(eot) - p);
  if (lineFeedEndsLine_)
    if (const void* lf = std::memchr(p, kLineFeed, n))
      n = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - p);
  return n;
}

bool LineReader::AtEnd() {
  if (!open_) FailFile(FileErrorKind::Operation, error_code::kEndOfUnopened, name_);
  if (!lookaheadValid_) {
    int c = Fetch();
    if (c >= 0) {
      lookahead_ = static_cast<unsigned char>(c);
      atLineEnd_ = false;
      ++consumed_;
    } else if (c == kLineEnd || consumed_ > 0) {
      lookahead_ = ' ';
      atLineEnd_ = true;
    } else {
      atEnd_ = true;
    }
    lookaheadValid_ = true;
  }
  return atEnd_;
}

void LineReader::CheckReadable() {
  if (!open_) FailFile(FileErrorKind::FileNotOpen, error_code::kReadUnopened, name_);
  // AtEnd also fills the lookahead that ReadLine and SkipLine then use.
  if (AtEnd()) FailFile(FileErrorKind::Operation, error_code::kReadPastEnd, name_);
}

void LineReader::ReadLine(BoundedString& line, std::size_t capacity) {
  CheckReadable();
  line.Clear();
  if (capacity > line.Capacity()) capacity = line.Capacity();
  // The lookahead stays valid, so another ReadLine here gives an empty line again until SkipLine
  // is called.
  if (atLineEnd_ || capacity == 0) return;
  line.Append(lookahead_);
  lookaheadValid_ = false;
  while (line.Size() < capacity) {
    if (std::size_t run = OrdinaryRun(capacity - line.Size())) {
      // Unchecked is enough, since the run is limited to the room left: capacity 80 with 1 held
      // allows at most 79.
      line.AppendUnchecked(source_->Next(), run);
      source_->Consume(run);
      consumed_ += run;
      continue;
    }
    int c = Fetch();
    // Line end and data end are both negative and both end this line.
    if (c < 0) {
      lookahead_ = ' ';
      atLineEnd_ = true;
      lookaheadValid_ = true;
      return;
    }
    line.Append(static_cast<unsigned char>(c));
    ++consumed_;
  }
}

LineReader::Dropped LineReader::SkipLine() {
  CheckReadable();
  Dropped dropped;
  if (!atLineEnd_) {
    // The lookahead is the first character dropped.
    dropped.any = true;
    dropped.lineFeeds = lookahead_ == kLineFeed;
    for (;;) {
      if (std::size_t run = OrdinaryRun(source_->Available())) {
        dropped.lineFeeds += static_cast<std::size_t>(std::count(source_->Next(), source_->Next() + run, kLineFeed));
        source_->Consume(run);
        continue;
      }
      const int c = Fetch();
      if (c < 0) break;
      dropped.lineFeeds += c == kLineFeed;
    }
  }
  lookaheadValid_ = false;
  atLineEnd_ = false;
  consumed_ = 0;
  return dropped;
}

LineReader::TextEnd LineReader::EndOfText() {
  TextEnd end;
  // Answers once per end mark, and not for a terminal.
  if (!endOfText_ || source_->Facts().terminal) return end;
  endOfText_ = false;  // what follows is looked at once
  end.inLine = endOfTextInLine_;
  source_->Consume(1);  // the byte 26 itself
  // A file says what is left behind the bytes already in the buffer.
  const std::int64_t left = input_.Context().host.FactsOf(source_->Descriptor()).bytesLeft;
  if (left >= 0) {
    end.counted = true;
    // With 10 bytes buffered behind the mark and 500 left in the file, this is 510.
    end.after = source_->Available() + static_cast<std::uint64_t>(left);
  } else {
    // A pipe tells whether more comes only to a read: one, whose bytes are
    // dropped. Refused, it tells nothing and ends nothing.
    try {
      // Reads only if the buffer is empty, so this is a minimum and counted is not set.
      end.after = source_->Ensure(name_) ? source_->Available() : 0;
    } catch (const Failure& failure) {
      if (failure.route != FailureRoute::Report) throw;
    }
  }
  end.early = end.after > 0;
  return end;
}
