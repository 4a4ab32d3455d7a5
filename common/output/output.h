#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "host/host.h"

class OutputWriter;

// When the second thread writes standard output; once it runs, it writes
// everything.
enum class OutputWriterMode {
  kAuto,    // once a run that offered it (OfferThread) fills a buffer, into a file, with 3 processors or more
  kAlways,  // from the first byte
  kNever,   // the program's own thread writes everything
};
// The mode a run uses unless it is given another: automatic, or what the
// developer switch forces (DOSFILEUTILS_FORCE "writer=always" or
// "writer=never", forced/forced_setting.h).
OutputWriterMode DefaultWriterMode();
// The mode a value of the switch's "writer=" asks for: none, or one it does
// not know, leaves the choice automatic.
OutputWriterMode WriterModeNamed(std::string_view value);
// The switch's "writer=" value when it is one WriterModeNamed does not
// know, for the run to say so; empty otherwise.
std::string_view UnknownForcedWriterMode();

// Buffered standard output of one run, on its host. Everything is written out before standard input
// is read, before the run ends and before the failure report ends it.
//
// Once a run has filled a buffer, full buffers go to the kernel from a
// second thread while the next one is filled; a short run never starts it.
class Output {
 public:
  static constexpr std::size_t kCapacity = 384 * 1024;
  // The pipe's buffer asked for once a run fills a buffer: the most that
  // Linux gives without privilege by default.
  static constexpr std::size_t kPipeBytes = 1024 * 1024;

  Output(Host& host, OutputWriterMode mode);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // The host it writes to: what it says of text there (its conventions).
  Host& OnHost() const { return host_; }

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
  // Before a read or an opening that may wait: what was written goes out,
  // for whoever waits for it before they answer. Into a regular file, where
  // no one waits, it stays buffered, so that a name read next that turns
  // out to be that file leaves it as it was.
  void FlushBeforeWaiting();
  // What standard output is, asked of the host once, at the first need.
  const Host::FileFacts& Facts();
  // Drops what is buffered and waits for the second thread to finish what
  // it took (after a refused write it has dropped the rest itself): used
  // once standard output has failed.
  void Discard();

  // The run gains from the thread (spral: measured in docs/benchmark.md,
  // the dumps do not).
  void OfferThread() { offered_ = true; }
  // Whether the second thread has been started in this run.
  bool WriterStarted() const { return writer_ != nullptr; }

 private:
  struct PageDelete {
    void operator()(char* p) const;
  };
  using Buffer = std::unique_ptr<char, PageDelete>;

  // The buffer is full, or lacks room for a Reserve: on to the kernel.
  void HandOver();
  void WriteLarge(const void* data, std::size_t n);
  // The writer, started if `wanted` and not yet running.
  OutputWriter* Writer(bool wanted);
  void WriteOrFail(const char* p, std::size_t n);

  Host& host_;
  const OutputWriterMode mode_;
  // Two buffers in turn: the program fills one while the writer empties the
  // other. The second is made only when the writer starts.
  Buffer buffers_[2];
  char* buffer_;
  std::size_t used_ = 0;
  unsigned filling_ = 0;  // which of the two buffers buffer_ is
  bool pipeWidened_ = false;
  bool noThread_ = false;  // the system would not give one
  bool offered_ = false;   // OfferThread
  bool factsKnown_ = false;
  Host::FileFacts facts_;
  // Declared last, so that the thread is stopped before the buffers go.
  std::unique_ptr<OutputWriter> writer_;
};
