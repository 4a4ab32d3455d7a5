#include "output/output_writer.h"

#include <cerrno>
#include <system_error>

#include "host/host.h"

int WriteAll(Host& host, const char* p, std::size_t n) {
  while (n > 0) {
    long written = host.Write(kStandardOutput, p, n);
    if (written == -EINTR) continue;
    if (written <= 0) return written == 0 ? EIO : static_cast<int>(-written);
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool OutputWriter::Start() {
  try {
    thread_ = std::thread(&OutputWriter::Loop, this);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

OutputWriter::~OutputWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  thread_.join();
}

int OutputWriter::Hand(Host& host, const char* p, std::size_t n, std::size_t pending) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (error_ != 0) return error_;
  if (n > 0) {
    jobs_[(first_ + queued_) % kMaxPending] = Job{&host, p, n};
    ++queued_;
    work_.notify_one();
  }
  done_.wait(lock, [&] { return queued_ <= pending || error_ != 0; });
  return error_;
}

void OutputWriter::Drop() {
  std::unique_lock<std::mutex> lock(mutex_);
  queued_ = writing_ ? 1 : 0;
  done_.wait(lock, [&] { return !writing_; });
  error_ = 0;
}

void OutputWriter::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return queued_ > 0 || stop_; });
    if (queued_ == 0) return;
    const Job job = jobs_[first_];
    writing_ = true;
    lock.unlock();
    const int error = WriteAll(*job.host, job.data, job.size);
    lock.lock();
    writing_ = false;
    first_ = (first_ + 1) % kMaxPending;
    --queued_;
    if (error != 0) {
      // Nothing may reach standard output after the refused bytes.
      error_ = error;
      queued_ = 0;
    }
    done_.notify_one();
  }
}
