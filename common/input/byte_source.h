#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/host.h"

class Output;

// What every source of a run reads with: the host, the output to write out
// before a read that may wait, and how many bytes one host read asks for
// (the tests make it small so that block boundaries are exercised).
struct SourceContext {
  Host& host;
  Output& output;
  std::size_t blockSize;
};

// A host descriptor read in blocks. Standard input has one shared source, so
// that the console reader and a reader opened on "CON" lose no byte between them.
// The block buffer is allocated at the first Attach, never on the stack, and
// kept for later ones.
class ByteSource {
 public:
  static constexpr std::size_t kBufferSize = 1 << 16;
  // Room behind the data, so that callers scanning many bytes at a time
  // need not stop exactly at the last valid one.
  static constexpr std::size_t kSlack = 256;

  // The block size kept within 1 and kBufferSize.
  static std::size_t BlockSizeWithin(std::size_t size) {
    return size == 0 ? 1 : (size > kBufferSize ? kBufferSize : size);
  }

  explicit ByteSource(const SourceContext& context) : context_(context) {}
  ~ByteSource() { Release(); }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads from `fd`, which is what `facts` say, from now on; an `owned`
  // descriptor is closed when the source lets it go (another Attach, or its
  // end).
  void Attach(int fd, const Host::FileFacts& facts, bool owned);
  // Reads nothing: the data ends before the first byte (the null device).
  void AttachNothing();

  // True when an unconsumed byte is in the buffer, refilling it when empty;
  // false once the data has ended. A refused read ends the run with the
  // failure report naming `name`. A line feed that was left to be dropped
  // after a carriage return is dropped here.
  bool Ensure(std::string_view name);

  // The unconsumed bytes. kSlack bytes past the last one may be read; they
  // are zero.
  const unsigned char* Next() const { return buffer_ + position_; }
  std::size_t Available() const { return valid_ - position_; }
  void Consume(std::size_t n) { position_ += n; }

  // A line ended by a carriage return at the end of the buffer: a line feed
  // that comes next belongs to that line end.
  void DropLineFeedNext() { dropLineFeed_ = true; }

  int Descriptor() const { return fd_; }
  const Host::FileFacts& Facts() const { return facts_; }

 private:
  bool Refill(std::string_view name);
  void Release();

  const SourceContext& context_;
  int fd_ = -1;
  bool owned_ = false;
  Host::FileFacts facts_;
  bool terminal_ = false;  // a terminal whose typed lines end in LF alone
  bool mayWait_ = false;  // not a regular file, or standard input
  bool ended_ = false;
  bool dropLineFeed_ = false;
  std::size_t position_ = 0;
  std::size_t valid_ = 0;
  std::unique_ptr<unsigned char[]> storage_;
  unsigned char* buffer_ = nullptr;
};
