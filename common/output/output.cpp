#include "output/output.h"

#include <new>

#include "failure/failure.h"
#include "forced/forced_setting.h"
#include "host/host.h"
#include "output/output_writer.h"

OutputWriterMode WriterModeNamed(std::string_view value) {
  if (value == "always") return OutputWriterMode::kAlways;
  if (value == "never") return OutputWriterMode::kNever;
  return OutputWriterMode::kAuto;
}

OutputWriterMode DefaultWriterMode() { return WriterModeNamed(ForcedSetting("writer")); }

std::string_view UnknownForcedWriterMode() {
  const std::string_view forced = ForcedSetting("writer");
  if (forced.empty() || WriterModeNamed(forced) != OutputWriterMode::kAuto) return {};
  return forced;
}

namespace {

// A run gains from the thread only where it has processors to spare for it
// (with two, the thread takes one from the program), and only writing to a
// file: into a pipe, it and the reader compete (docs/benchmark.md).
constexpr unsigned kProcessorsForThread = 3;

// Whole pages, as the kernel copies them.
constexpr std::align_val_t kPage{4096};

char* NewBuffer() { return static_cast<char*>(::operator new(Output::kCapacity, kPage)); }

}  // namespace

void Output::PageDelete::operator()(char* p) const { ::operator delete(p, kPage); }

Output::Output(Host& host, OutputWriterMode mode) : host_(host), mode_(mode) {
  buffers_[0].reset(NewBuffer());
  buffer_ = buffers_[0].get();
}

Output::~Output() = default;

OutputWriter* Output::Writer(bool wanted) {
  if (mode_ == OutputWriterMode::kNever) return nullptr;
  if (mode_ == OutputWriterMode::kAuto)
    wanted = wanted && offered_ && Facts().type == Host::FileType::Regular &&
             host_.Processors() >= kProcessorsForThread;
  if (writer_ == nullptr && wanted && !noThread_) {
    if (!buffers_[1]) buffers_[1].reset(NewBuffer());
    auto writer = std::make_unique<OutputWriter>(host_);
    if (writer->Start()) writer_ = std::move(writer);
    else noThread_ = true;
  }
  return writer_.get();
}

void Output::WriteOrFail(const char* p, std::size_t n) {
  if (const HostRefusal error = WriteAll(host_, p, n)) FailOutput(error);
}

void Output::HandOver() {
  std::size_t n = used_;
  used_ = 0;
  // A run that fills a buffer goes on for a while: into a pipe, each write
  // then takes a buffer whole rather than 64 KiB at a time, with fewer
  // wake-ups of the reader between.
  if (!pipeWidened_) {
    host_.WidenPipe(kStandardOutput, kPipeBytes);
    pipeWidened_ = true;
  }
  OutputWriter* writer = Writer(true);
  if (writer == nullptr) {
    WriteOrFail(buffer_, n);
    return;
  }
  // Returns once the other buffer is written, free to be filled.
  if (const HostRefusal error = writer->Hand(buffer_, n, false)) FailOutput(error);
  filling_ ^= 1;
  buffer_ = buffers_[filling_].get();
}

void Output::Flush() {
  std::size_t n = used_;
  used_ = 0;
  OutputWriter* writer = Writer(mode_ == OutputWriterMode::kAlways);
  if (writer == nullptr) {
    WriteOrFail(buffer_, n);
    return;
  }
  if (const HostRefusal error = writer->Hand(buffer_, n, true)) FailOutput(error);
}

const Host::FileFacts& Output::Facts() {
  if (!factsKnown_) {
    facts_ = host_.FactsOf(kStandardOutput);
    factsKnown_ = true;
  }
  return facts_;
}

void Output::FlushBeforeWaiting() {
  if (Facts().type != Host::FileType::Regular) Flush();
}

void Output::Discard() {
  used_ = 0;
  if (writer_ != nullptr) writer_->Settle();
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
