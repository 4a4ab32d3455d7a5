/*
 * Feeds a FIFO from the test's side, polling until a reader opens it and then writing with a
 * blocking descriptor.
 */
#include "fifo_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

bool FeedFifo(const std::string& path, const std::vector<std::string>& chunks, int timeoutSeconds, int pauseMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int fd;
  // Without a reader, a non-blocking open fails with ENXIO.
  while ((fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
    // Only ENXIO is worth waiting out; another error, such as a path that does not exist, gives up
    // at once.
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::fcntl(fd, F_SETFL, 0);
  bool written = true;
  for (const std::string& chunk : chunks) {
    // A write may take part of a chunk, so the rest is offered again.
    for (std::size_t done = 0; written && done < chunk.size();) {
      const ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
      if (n <= 0) written = false;
      else done += static_cast<std::size_t>(n);
    }
    if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }
  ::close(fd);
  return written;
}
