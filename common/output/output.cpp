#include "output/output.h"

#include <cerrno>

#include "report/failure.h"
#include "host/host.h"

namespace {

void WriteAll(const char* p, std::size_t n) {
  Host& host = CurrentHost();
  while (n > 0) {
    long written = host.Write(kStandardOutput, p, n);
    if (written == -EINTR) continue;
    if (written <= 0) FailOutput(written == 0 ? EIO : static_cast<int>(-written));
    p += written;
    n -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void Output::Flush() {
  std::size_t n = used_;
  used_ = 0;
  WriteAll(buffer_, n);
}

void Output::WriteLarge(const void* data, std::size_t n) {
  Flush();
  WriteAll(static_cast<const char*>(data), n);
}

Output& StandardOutput() {
  static Output output;
  return output;
}
