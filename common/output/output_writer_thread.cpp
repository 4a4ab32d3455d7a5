// The writer's thread, where the system has threads.
#include <pthread.h>

#include "output/output_writer.h"

namespace {

class Lock {
 public:
  explicit Lock(pthread_mutex_t& mutex) : mutex_(mutex) { pthread_mutex_lock(&mutex_); }
  ~Lock() { pthread_mutex_unlock(&mutex_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  pthread_mutex_t& mutex_;
};

}  // namespace

bool OutputWriter::Start() {
  started_ = pthread_create(&thread_, nullptr, &OutputWriter::Run, this) == 0;
  return started_;
}

OutputWriter::~OutputWriter() {
  if (!started_) return;
  {
    Lock lock(mutex_);
    stop_ = true;
    pthread_cond_signal(&work_);
  }
  // The mutex is free again by now: the thread must take it to see stop_ and return.
  pthread_join(thread_, nullptr);
}

HostRefusal OutputWriter::Hand(const char* p, std::size_t n, bool all) {
  Lock lock(mutex_);
  while (busy_ && !error_) pthread_cond_wait(&done_, &mutex_);
  if (error_) return error_;
  if (n > 0) {
    // Only the pointer is kept, so the bytes at p must stay unchanged until busy_ is false again.
    data_ = p;
    size_ = n;
    busy_ = true;
    pthread_cond_signal(&work_);
  }
  while (all && busy_ && !error_) pthread_cond_wait(&done_, &mutex_);
  return error_;
}

void OutputWriter::Settle() {
  Lock lock(mutex_);
  while (busy_) pthread_cond_wait(&done_, &mutex_);
  error_ = {};
}

void* OutputWriter::Run(void* writer) {
  static_cast<OutputWriter*>(writer)->Loop();
  return nullptr;
}

void OutputWriter::Loop() {
  Lock lock(mutex_);
  for (;;) {
    while (!busy_ && !stop_) pthread_cond_wait(&work_, &mutex_);
    // A job still pending when stop_ is set is written first; the thread leaves only with none
    // left.
    if (!busy_) return;
    const char* data = data_;
    const std::size_t size = size_;
    // The write may take long, so it runs without the mutex; busy_ stays true meanwhile, which
    // keeps Hand from replacing the job.
    pthread_mutex_unlock(&mutex_);
    const HostRefusal error = WriteAll(host_, data, size);
    pthread_mutex_lock(&mutex_);
    // After a refused write, nothing more reaches standard output: the
    // error stands in the way of the next job.
    if (error) error_ = error;
    // Cleared under the same lock that set error_, so whoever sees the job finished also sees its
    // refusal.
    busy_ = false;
    pthread_cond_signal(&done_);
  }
}
