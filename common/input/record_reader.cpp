/*
 * Cuts a byte source into records and holds the current one in current_. Open and Advance both go
 * through ReadRecord; the end shows only when a read brings no byte at all, so a short last record
 * still counts.
 */
#include "input/record_reader.h"

#include <cstring>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "input/input_opening.h"

// The clamp to 1 or 2 keeps BufferedRecords from dividing by zero and ReadRecord inside current_.
RecordReader::RecordReader(RunInput& input, const FileLayer& layer, std::size_t recordLength)
    : input_(input),
      layer_(layer), length_(recordLength < 1 ? 1 : (recordLength > kMaxRecordLength ? kMaxRecordLength : recordLength)),
      own_(input.Context()) {}

void RecordReader::Open(const BoundedString& name) {
  source_ = &OpenInputByName(input_, layer_, name, open_, own_, name_, instead_);
  open_ = true;
  atEnd_ = false;
  ReadRecord();
}

bool RecordReader::AtEnd() {
  if (!open_) FailFile(FileErrorKind::Operation, error_code::kEndOfUnopened, name_);
  return atEnd_;
}

void RecordReader::Advance() {
  if (!open_) FailFile(FileErrorKind::Operation, error_code::kAdvanceUnopened, name_);
  if (atEnd_) FailFile(FileErrorKind::Operation, error_code::kAdvancePastEnd, name_);
  ReadRecord();
}

void RecordReader::ReadRecord() {
  std::size_t copied = 0;
  // A 2-byte record may straddle two fills: one byte is taken, then Ensure is asked again.
  while (copied < length_ && source_->Ensure(name_)) {
    std::size_t n = source_->Available();
    if (n > length_ - copied) n = length_ - copied;
    std::memcpy(current_ + copied, source_->Next(), n);
    source_->Consume(n);
    copied += n;
  }
  if (copied == 0) {
    atEnd_ = true;
    return;
  }
  // The file ended inside the record: what it lacks is zero, not what the
  // previous record left there.
  std::memset(current_ + copied, 0, length_ - copied);
}

void RecordReader::AdvanceBuffered(std::size_t count) {
  // At 0 the copy would start before the unread data; for 3 records of 2 bytes it starts at offset
  // 4.
  if (count == 0) return;
  const std::size_t bytes = count * length_;
  std::memcpy(current_, source_->Next() + bytes - length_, length_);
  source_->Consume(bytes);
}
