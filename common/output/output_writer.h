#pragma once

#include <pthread.h>

#include <cstddef>

class Host;

// Writes all `n` bytes to standard output on `host`, going on after short
// writes and EINTR. Gives 0, or the errno of the write that was refused
// (EIO for one that took nothing).
int WriteAll(Host& host, const char* p, std::size_t n);

// A thread of its own that writes standard output from two slots in turn:
// the program hands over the buffer it filled and fills the other. The
// first refused write stops it: it writes nothing after the refused bytes,
// drops what is still queued and keeps the error for the program's thread
// to raise. Only that thread calls these.
class OutputWriter {
 public:
  explicit OutputWriter(Host& host) : host_(host) {}
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;
  // Starts the thread; false when the system gives none.
  bool Start();
  ~OutputWriter();

  // Queues `n` bytes at `p` (none when n is 0) and waits until the buffer
  // handed over before it is written, or, with `all`, this one too. Gives
  // the error that stopped the writer, if one did, in place of queueing.
  int Hand(const char* p, std::size_t n, bool all);
  // Waits until nothing is queued or being written, and forgets the error.
  void Settle();

 private:
  struct Job {
    const char* data;
    std::size_t size;
  };
  static constexpr std::size_t kSlots = 2;

  static void* Run(void* writer);
  void Loop();

  // POSIX threads directly: the library's thread classes would make every
  // program larger, and start-up touches more of a larger program.
  Host& host_;
  pthread_t thread_{};
  bool started_ = false;
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t work_ = PTHREAD_COND_INITIALIZER;  // the writer waits here for a job
  pthread_cond_t done_ = PTHREAD_COND_INITIALIZER;  // the program's thread waits here for a job to finish
  Job slots_[kSlots]{};
  std::size_t first_ = 0;   // the slot being written, or the next one
  std::size_t queued_ = 0;  // jobs not yet finished, the one being written included
  int error_ = 0;
  bool stop_ = false;
};
