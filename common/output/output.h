#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Buffered standard output. Everything is written out before standard input
// is read, before the run ends and before the failure report ends it.
//
// Once a run that gains from it has filled a buffer, full buffers go to the
// kernel from a second thread while the next one is filled; a short run
// never starts it.
class Output {
 public:
  static constexpr std::size_t kCapacity = 384 * 1024;
  // The pipe's buffer asked for once a run fills a buffer: the most that
  // Linux gives without privilege by default.
  static constexpr std::size_t kPipeBytes = 1024 * 1024;

  void Put(char c) {
    if (used_ == kCapacity) HandOver();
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
    if (n > kCapacity - used_) HandOver();
    return buffer_ + used_;
  }
  void Commit(std::size_t n) { used_ += n; }

  // Returns once everything written so far has reached standard output, in
  // order. A refused write ends the run (FailureRoute::OutputLost), raised
  // here or at a later hand-over, never after more output has gone out.
  void Flush();
  // Drops what is buffered, waits for the second thread to finish what it
  // took (after a refused write it has dropped the rest itself) and forgets
  // that the pipe was widened: used once standard output has failed, and by
  // tests between runs.
  void Discard();

 private:
  friend Output& StandardOutput();
  explicit constexpr Output(char* first) : buffer_(first) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // The buffer is full, or lacks room for a Reserve: on to the kernel.
  void HandOver();
  void WriteLarge(const void* data, std::size_t n);

  char* buffer_;
  std::size_t used_ = 0;
  unsigned filling_ = 0;  // which of the two buffers buffer_ is
  bool pipeWidened_ = false;
};

Output& StandardOutput();

// When the second thread writes standard output; once it runs, it writes
// everything. The developer switch may force a mode (DOSFILEUTILS_FORCE,
// forced/forced_setting.h); tests set another
// between runs, and setting it drops anything buffered.
enum class OutputWriterMode {
  kAuto,    // once a run that offered it (OfferOutputThread) fills a buffer, into a file, with 3 processors or more
  kAlways,  // from the first byte
  kNever,   // the program's own thread writes everything
};
void SetOutputWriterMode(OutputWriterMode mode);
OutputWriterMode GetOutputWriterMode();
// The run gains from the thread (spral: measured in docs/benchmark.md, the
// dumps do not); forgotten by Discard.
void OfferOutputThread();
// Whether the second thread has been started in this process.
bool OutputWriterStarted();
