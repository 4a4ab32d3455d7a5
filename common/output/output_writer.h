#pragma once

#include <pthread.h>

#include <cstddef>

class Host;

// Writes all `n` bytes to standard output on `host`, going on after short
// writes and EINTR. Gives 0, or the errno of the write that was refused
// (EIO for one that took nothing).
int WriteAll(Host& host, const char* p, std::size_t n);

// A thread of its own that hands buffers of standard output to the kernel,
// in the order they were handed over, while the program fills the next. The
// first refused write stops it: it writes nothing after the refused bytes,
// drops what is still queued and keeps the error for the program's thread
// to raise. Only that thread calls these.
class OutputWriter {
 public:
  static constexpr std::size_t kMaxPending = 4;

  // Starts the thread; false when the system gives none.
  bool Start();
  ~OutputWriter();

  // Queues `n` bytes at `p` (n may be 0) and waits until at most `pending`
  // handed-over buffers are still unwritten. Gives the error that stopped the
  // writer, if one did, in place of queueing.
  int Hand(Host& host, const char* p, std::size_t n, std::size_t pending);
  // Drops what is queued, waits for the write under way, forgets the error.
  void Drop();

 private:
  struct Job {
    Host* host;
    const char* data;
    std::size_t size;
  };
  static void* Run(void* writer);
  void Loop();

  // POSIX threads directly: the library's thread classes would make every
  // program larger, and start-up touches more of a larger program.
  pthread_t thread_{};
  bool started_ = false;
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t work_ = PTHREAD_COND_INITIALIZER;  // the writer waits here for a job
  pthread_cond_t done_ = PTHREAD_COND_INITIALIZER;  // the program's thread waits here for a job to finish
  Job jobs_[kMaxPending];
  std::size_t first_ = 0;   // the job being written, or the next one
  std::size_t queued_ = 0;  // jobs not yet finished, the one being written included
  bool writing_ = false;    // the first job is being written
  int error_ = 0;
  bool stop_ = false;
};
