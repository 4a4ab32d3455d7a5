#include "input/byte_source.h"

#include <cerrno>
#include <cstring>

#include "failure/failure.h"
#include "host/host.h"
#include "output/output_target.h"

namespace {

std::size_t gBlockSize = ByteSource::kBufferSize;

ByteSource& AttachedSource(ByteSource& source, int fd) {
  if (source.Descriptor() != fd) source.Attach(fd);
  return source;
}

}  // namespace

void SetBlockSize(std::size_t size) {
  gBlockSize = size == 0 ? 1 : (size > ByteSource::kBufferSize ? ByteSource::kBufferSize : size);
}

void ByteSource::Attach(int fd, bool owned) {
  Release();
  if (!storage_) {
    storage_.reset(new unsigned char[kBufferSize + kSlack]);
    buffer_ = storage_.get();
  }
  Host& host = CurrentHost();
  fd_ = fd;
  owned_ = owned;
  // A POSIX terminal ends a typed line with LF alone; the Windows console
  // sends CR LF itself, as a file holds it.
  terminal_ = host.IsTerminal(fd) && !host.SystemConventions().typedLinesEndInCrLf;
  mayWait_ = fd == kStandardInput || host.TypeOf(fd) != Host::FileType::Regular;
  ended_ = false;
  dropLineFeed_ = false;
  position_ = valid_ = 0;
}

void ByteSource::AttachNothing() {
  Attach(-1);
  ended_ = true;
}

void ByteSource::Release() {
  if (owned_) CurrentHost().Close(fd_);
  owned_ = false;
}

bool ByteSource::Ensure(std::string_view name) {
  for (;;) {
    if (position_ == valid_ && !Refill(name)) return false;
    if (!dropLineFeed_) return true;
    dropLineFeed_ = false;
    if (buffer_[position_] == '\n') ++position_;
  }
}

bool ByteSource::Refill(std::string_view name) {
  if (ended_) return false;
  // Someone may be waiting for what was written before we wait for input.
  if (mayWait_) FlushBeforeWaiting();

  // A terminal ends a typed line with LF; the reader expects CR LF, so leave
  // room to put the CR in.
  std::size_t want = terminal_ ? (gBlockSize + 1) / 2 : gBlockSize;
  long n;
  do n = CurrentHost().Read(fd_, buffer_, want);
  while (n == -EINTR);
  if (n < 0) FailHost(HostCodeFromError(static_cast<int>(-n)), name);
  position_ = 0;
  valid_ = 0;
  if (n == 0) {
    ended_ = true;
    return false;
  }
  valid_ = static_cast<std::size_t>(n);
  if (terminal_) {
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < valid_; ++i) lineFeeds += buffer_[i] == '\n';
    std::size_t to = valid_ + lineFeeds;
    std::size_t from = valid_;
    valid_ = to;
    while (lineFeeds > 0) {
      unsigned char c = buffer_[--from];
      buffer_[--to] = c;
      if (c == '\n') {
        buffer_[--to] = '\r';
        --lineFeeds;
      }
    }
  }
  std::memset(buffer_ + valid_, 0, kSlack);
  return true;
}

namespace {
ByteSource gStandardInput;
ByteSource gStandardError;
}  // namespace

ByteSource& StandardInputSource() { return AttachedSource(gStandardInput, kStandardInput); }

ByteSource& StandardErrorSource() { return AttachedSource(gStandardError, kStandardError); }

void ResetStandardSources() {
  gStandardInput.Attach(kStandardInput);
  gStandardError.Attach(kStandardError);
}
