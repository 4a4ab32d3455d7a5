#pragma once

#include <cstddef>

#include "host/host.h"
#include "input/byte_source.h"
#include "output/output.h"

// Puts `host` in place of the real one (nullptr keeps the real one) for the
// life of the object, with reads of `blockSize` bytes, and puts everything
// back after: the one place that knows which run-wide state a test changes.
// Lay out the host's standard input and terminals first: they are looked at
// here. Free of GoogleTest, for the fuzz targets too.
class ScopedHost {
 public:
  explicit ScopedHost(Host* host, std::size_t blockSize = 512) {
    StandardOutput().Discard();
    InstallHost(host);
    ResetStandardSources();
    SetBlockSize(blockSize);
  }
  ~ScopedHost() {
    // Nothing buffered here may reach the next test's host.
    StandardOutput().Discard();
    SetBlockSize(ByteSource::kBufferSize);
    InstallHost(nullptr);
    ResetStandardSources();
  }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;
};
