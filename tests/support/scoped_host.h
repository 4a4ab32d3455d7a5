#pragma once

#include <cstddef>
#include <optional>

#include "host/host.h"
#include "input/byte_source.h"
#include "kernels/kernel_choice.h"
#include "output/output.h"

// What a test or fuzz target may change for a run: the block size of reads,
// and, when given, the output writer's mode and the kernels (a level the
// machine runs; PlainKernels() for the plain ones).
struct RunSettings {
  std::size_t blockSize = 512;
  std::optional<OutputWriterMode> writerMode = std::nullopt;
  const Kernels* kernels = nullptr;
};

// Puts `host` in place of the real one (nullptr keeps the real one) for the
// life of the object, with the settings given, and puts every piece of
// run-wide state back after: the host, the standard sources, the block size,
// what is buffered for output, the writer mode and the kernels. Lay out
// the host's standard input and terminals first: they are looked at here.
// Free of GoogleTest, for the fuzz targets too.
class ScopedHost {
 public:
  explicit ScopedHost(Host* host, std::size_t blockSize = 512) : ScopedHost(host, RunSettings{.blockSize = blockSize}) {}
  ScopedHost(Host* host, const RunSettings& settings)
      : savedWriterMode_(GetOutputWriterMode()), savedKernels_(&ActiveKernels()) {
    StandardOutput().Discard();
    if (settings.writerMode) SetOutputWriterMode(*settings.writerMode);
    if (settings.kernels) UseKernels(*settings.kernels);
    InstallHost(host);
    ResetStandardSources();
    SetBlockSize(settings.blockSize);
  }
  ~ScopedHost() {
    // Nothing buffered here may reach the next test's host.
    StandardOutput().Discard();
    SetOutputWriterMode(savedWriterMode_);
    UseKernels(*savedKernels_);
    SetBlockSize(ByteSource::kBufferSize);
    InstallHost(nullptr);
    ResetStandardSources();
  }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  OutputWriterMode savedWriterMode_;
  const Kernels* savedKernels_;
};
