#include "input/byte_source.h"

#include <cstring>

#include "failure/failure.h"
#include "host/host.h"
#include "output/output.h"

void ByteSource::Attach(int fd, const Host::FileFacts& facts, bool owned) {
  Release();
  if (!storage_) {
    storage_.reset(new unsigned char[kBufferSize + kSlack]);
    buffer_ = storage_.get();
  }
  fd_ = fd;
  owned_ = owned;
  facts_ = facts;
  // A POSIX terminal ends a typed line with LF alone; the Windows console
  // sends CR LF itself, as a file holds it.
  terminal_ = facts.terminal && !context_.host.SystemConventions().typedLinesEndInCrLf;
  mayWait_ = fd == kStandardInput || facts.type != Host::FileType::Regular;
  ended_ = false;
  dropLineFeed_ = false;
  position_ = valid_ = 0;
}

void ByteSource::AttachNothing() {
  Attach(-1, {}, false);
  ended_ = true;
}

void ByteSource::Release() {
  if (owned_) context_.host.Close(fd_);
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
  if (mayWait_) context_.output.FlushBeforeWaiting();

  // A terminal ends a typed line with LF; the reader expects CR LF, so leave
  // room to put the CR in.
  const std::size_t block = context_.blockSize;
  std::size_t want = terminal_ ? (block + 1) / 2 : block;
  const Host::Transfer read = context_.host.Read(fd_, buffer_, want);
  if (read.refusal) FailHost(read.refusal.status, name);
  position_ = 0;
  valid_ = 0;
  if (read.bytes == 0) {
    ended_ = true;
    return false;
  }
  valid_ = read.bytes;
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
