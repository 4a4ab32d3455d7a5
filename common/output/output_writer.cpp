#include "output/output_writer.h"

#include <cerrno>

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
