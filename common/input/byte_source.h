#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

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

  ByteSource() = default;
  ~ByteSource() { Release(); }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads from `fd` from now on; an `owned` descriptor is closed when the
  // source lets it go (another Attach, or its end).
  void Attach(int fd, bool owned = false);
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

 private:
  bool Refill(std::string_view name);
  void Release();

  int fd_ = -1;
  bool owned_ = false;
  bool terminal_ = false;  // a terminal whose typed lines end in LF alone
  bool mayWait_ = false;  // not a regular file, or standard input
  bool ended_ = false;
  bool dropLineFeed_ = false;
  std::size_t position_ = 0;
  std::size_t valid_ = 0;
  std::unique_ptr<unsigned char[]> storage_;
  unsigned char* buffer_ = nullptr;
};

ByteSource& StandardInputSource();
ByteSource& StandardErrorSource();
// Forgets what the standard sources had buffered (for runs in one process).
void ResetStandardSources();

// How many bytes one host read asks for (the tests make it small so that
// block boundaries are exercised). At most ByteSource::kBufferSize.
void SetBlockSize(std::size_t size);
