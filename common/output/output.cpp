#include "output/output.h"

#include "failure/failure.h"
#include "host/host.h"
#include "output/output_writer.h"

namespace {

// Two buffers in turn: the program fills one while the writer empties the
// other. Only the first is touched by a run that never fills it.
constexpr unsigned kBuffers = 2;
static_assert(kBuffers <= OutputWriter::kMaxPending);
alignas(4096) char gBuffers[kBuffers][Output::kCapacity];

#if defined(OUTPUT_WRITER_ALWAYS)
OutputWriterMode gMode = OutputWriterMode::kAlways;
#elif defined(OUTPUT_WRITER_NEVER)
OutputWriterMode gMode = OutputWriterMode::kNever;
#else
OutputWriterMode gMode = OutputWriterMode::kAuto;
#endif

OutputWriter* gWriter = nullptr;  // set once the thread runs
bool gNoThread = false;           // the system would not give one

// The writer, started if `wanted` and not yet running.
OutputWriter* Writer(bool wanted) {
  if (gMode == OutputWriterMode::kNever) return nullptr;
  if (gWriter == nullptr && wanted && !gNoThread) {
    static OutputWriter writer;
    if (writer.Start()) gWriter = &writer;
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
  // The next buffer in turn is free once at most the others are pending.
  if (int error = writer->Hand(CurrentHost(), buffer_, n, kBuffers - 1)) FailOutput(error);
  filling_ = (filling_ + 1) % kBuffers;
  buffer_ = gBuffers[filling_];
}

void Output::Flush() {
  std::size_t n = used_;
  used_ = 0;
  const bool always = gMode == OutputWriterMode::kAlways;
  OutputWriter* writer = Writer(always);
  if (writer == nullptr) {
    WriteOrFail(buffer_, n);
    return;
  }
  // Once the writer has emptied its queue, the rest is written here: a flush
  // before every read of standard input must not cost a thread round trip.
  if (int error = writer->Hand(CurrentHost(), buffer_, always ? n : 0, 0)) FailOutput(error);
  if (!always) WriteOrFail(buffer_, n);
}

void Output::Discard() {
  used_ = 0;
  pipeWidened_ = false;
  if (gWriter != nullptr) gWriter->Drop();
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

bool OutputWriterStarted() { return gWriter != nullptr; }
