#pragma once

#include <cstddef>

#if !defined(__wasi__)
#include <pthread.h>
#endif

#include "failure/host_refusal.h"

class Host;

// Writes all `n` bytes to standard output on `host`, going on after short
// writes. Gives the refusal of the write that was refused, if one was.
HostRefusal WriteAll(Host& host, const char* p, std::size_t n);

// A thread of its own that writes standard output, one job at a time: the
// program hands over the buffer it filled and fills the other. The first
// refused write stops it: it writes nothing after the refused bytes and
// keeps the error for the program's thread to raise. Only that thread calls
// these.
class OutputWriter {
 public:
  explicit OutputWriter(Host& host) : host_(host) {}
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;
  // Starts the thread; false when the system gives none.
  bool Start();
  ~OutputWriter();

  // Waits until the job handed over before is written, then hands over `n`
  // bytes at `p` (none when n is 0) and, with `all`, waits for them too.
  // Gives the error that stopped the writer, if one did, in place of
  // handing over.
  HostRefusal Hand(const char* p, std::size_t n, bool all);
  // Waits until nothing is queued or being written, and forgets the error.
  void Settle();

 private:
  [[maybe_unused]] Host& host_;  // unused where there are no threads
#if !defined(__wasi__)
  static void* Run(void* writer);
  void Loop();

  // POSIX threads directly: the library's thread classes would make every
  // program larger, and start-up touches more of a larger program.
  pthread_t thread_{};
  bool started_ = false;
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t work_ = PTHREAD_COND_INITIALIZER;  // the writer waits here for a job
  pthread_cond_t done_ = PTHREAD_COND_INITIALIZER;  // the program's thread waits here for it to finish
  const char* data_ = nullptr;  // the pending job, while busy_
  std::size_t size_ = 0;
  bool busy_ = false;
  HostRefusal error_{};
  bool stop_ = false;
#endif
};
