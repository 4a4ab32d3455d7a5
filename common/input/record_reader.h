#pragma once

#include <cstddef>
#include <string>

#include "text/bounded_string.h"
#include "input/byte_source.h"
#include "input/file_layer.h"
#include "input/run_input.h"

// A file read as fixed-length binary records with one record of lookahead.
class RecordReader {
 public:
  static constexpr std::size_t kMaxRecordLength = 2;

  RecordReader(RunInput& input, const FileLayer& layer, std::size_t recordLength);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Opens the name as the line input does, then reads the first record.
  void Open(const BoundedString& name);
  // After Open: the file read, when it is not the one the name seems to say.
  const ReadInstead& Instead() const { return instead_; }
  bool AtEnd();
  const unsigned char* Current() const { return current_; }
  void Advance();

  // For dumps that take runs of records at once. Records that follow the
  // current one and are already buffered: Advance would take them without a
  // host read.
  std::size_t BufferedRecords() const {
    return open_ && !atEnd_ ? source_->Available() / length_ : 0;
  }
  const unsigned char* BufferedData() const { return source_->Next(); }
  // The same as `count` calls of Advance, for count <= BufferedRecords().
  void AdvanceBuffered(std::size_t count);

 private:
  void ReadRecord();

  RunInput& input_;
  const FileLayer& layer_;
  const std::size_t length_;
  std::string name_;
  ReadInstead instead_;
  ByteSource own_;
  ByteSource* source_ = nullptr;
  bool open_ = false;
  bool atEnd_ = false;
  unsigned char current_[kMaxRecordLength] = {};
};
