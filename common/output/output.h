#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Buffered standard output. Everything is written out before standard input
// is read, before the run ends and before the failure report ends it.
class Output {
 public:
  static constexpr std::size_t kCapacity = 1 << 19;

  void Put(char c) {
    if (used_ == kCapacity) Flush();
    buffer_[used_++] = c;
  }
  void Write(const void* data, std::size_t n) {
    if (n > kCapacity - used_) {
      WriteLarge(data, n);
      return;
    }
    std::memcpy(buffer_ + used_, data, n);
    used_ += n;
  }
  void Write(std::string_view text) { Write(text.data(), text.size()); }
  void LineEnd() { Write("\r\n", 2); }

  // Room for at least n bytes (n <= kCapacity), written straight into the
  // buffer and then handed over with Commit.
  char* Reserve(std::size_t n) {
    if (n > kCapacity - used_) Flush();
    return buffer_ + used_;
  }
  void Commit(std::size_t n) { used_ += n; }

  // A refused write ends the run (FailureRoute::OutputLost or BrokenPipe).
  void Flush();
  // Drops what is buffered: used once standard output has failed.
  void Discard() { used_ = 0; }

 private:
  void WriteLarge(const void* data, std::size_t n);

  std::size_t used_ = 0;
  char buffer_[kCapacity];
};

Output& StandardOutput();
