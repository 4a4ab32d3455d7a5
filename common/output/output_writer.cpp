#include "output/output_writer.h"

#include "host/host.h"

HostRefusal WriteAll(Host& host, const char* p, std::size_t n) {
  while (n > 0) {
    const Host::Transfer written = host.Write(kStandardOutput, p, n);
    if (written.refusal) return written.refusal;
    // A host that neither wrote nor refused would keep us here for ever.
    if (written.bytes == 0) return {dos_status::kGeneralFailure, 0};
    p += written.bytes;
    n -= written.bytes;
  }
  return {};
}
