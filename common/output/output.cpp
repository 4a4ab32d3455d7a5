#include "output/output.h"

#include "failure/failure.h"
#include "forced/forced_setting.h"
#include "host/host.h"
#include "output/output_writer.h"

namespace {

// Two buffers in turn: the program fills one while the writer empties the
// other. Only the first is touched by a run that never fills it.
alignas(4096) char gBuffers[2][Output::kCapacity];

// Automatic, unless the developer switch forces the thread on or off
// ("writer=always", "writer=never"), until a test sets another.
OutputWriterMode ForcedMode() {
  const std::string_view forced = ForcedSetting("writer");
  if (forced == "always") return OutputWriterMode::kAlways;
  if (forced == "never") return OutputWriterMode::kNever;
  return OutputWriterMode::kAuto;
}
OutputWriterMode gMode = ForcedMode();

OutputWriter* gWriter = nullptr;  // set while the thread runs
bool gNoThread = false;           // the system would not give one
bool gOffered = false;            // the run gains from the thread (OfferOutputThread)

// A run gains from the thread only where it has processors to spare for it
// (with two, the thread takes one from the program), and only writing to a
// file: into a pipe, it and the reader compete (docs/benchmark.md).
constexpr unsigned kProcessorsForThread = 3;
bool GainsFromThread() {
  Host& host = CurrentHost();
  return host.TypeOf(kStandardOutput) == Host::FileType::Regular && host.Processors() >= kProcessorsForThread;
}

// The writer thread, stopped at exit before anything else lets go of it.
struct WriterThread {
  OutputWriter writer;
  ~WriterThread() { gWriter = nullptr; }
};

// The writer, started if `wanted` and not yet running.
OutputWriter* Writer(bool wanted) {
  if (gMode == OutputWriterMode::kNever) return nullptr;
  if (gMode == OutputWriterMode::kAuto)
    wanted = wanted && gOffered && GainsFromThread();
  if (gWriter == nullptr && wanted && !gNoThread) {
    static WriterThread thread;
    if (thread.writer.Start()) gWriter = &thread.writer;
    else gNoThread = true;
  }
  return gWriter;
}

void WriteOrFail(const char* p, std::size_t n) {
  if (int error = WriteAll(CurrentHost(), p, n)) FailOutput(error);
}

}  // namespace

void Output::HandOver() {
  std::size_t n = used_;
  used_ = 0;
  // A run that fills a buffer goes on for a while: into a pipe, each write
  // then takes a buffer whole rather than 64 KiB at a time, with fewer
  // wake-ups of the reader between.
  if (!pipeWidened_) {
    CurrentHost().WidenPipe(kStandardOutput, kPipeBytes);
    pipeWidened_ = true;
  }
  OutputWriter* writer = Writer(true);
  if (writer == nullptr) {
    WriteOrFail(buffer_, n);
    return;
  }
  // Returns once the other buffer is written, free to be filled.
  if (int error = writer->Hand(buffer_, n, false)) FailOutput(error);
  filling_ ^= 1;
  buffer_ = gBuffers[filling_];
}

void Output::Flush() {
  std::size_t n = used_;
  used_ = 0;
  OutputWriter* writer = Writer(gMode == OutputWriterMode::kAlways);
  if (writer == nullptr) {
    WriteOrFail(buffer_, n);
    return;
  }
  if (int error = writer->Hand(buffer_, n, true)) FailOutput(error);
}

void Output::Discard() {
  used_ = 0;
  pipeWidened_ = false;
  gOffered = false;
  if (gWriter != nullptr) gWriter->Settle();
}

void Output::WriteLarge(const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > kCapacity - used_) {
    std::size_t room = kCapacity - used_;
    std::memcpy(buffer_ + used_, p, room);
    used_ = kCapacity;
    p += room;
    n -= room;
    HandOver();
  }
  std::memcpy(buffer_ + used_, p, n);
  used_ += n;
}

Output& StandardOutput() {
  static Output output(gBuffers[0]);
  return output;
}

void SetOutputWriterMode(OutputWriterMode mode) {
  StandardOutput().Discard();
  gMode = mode;
}

OutputWriterMode GetOutputWriterMode() { return gMode; }

void OfferOutputThread() { gOffered = true; }

bool OutputWriterStarted() { return gWriter != nullptr; }
