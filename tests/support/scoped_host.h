#pragma once

#include <cstddef>
#include <optional>

#include "host/host.h"
#include "input/byte_source.h"
#include "input/fast_paths.h"
#include "input/vector_level.h"
#include "output/output.h"

// What a test or fuzz target may change for a run: the block size of reads,
// and, when given, the fast paths, the output writer's mode and the vector
// level (one the machine supports).
struct RunSettings {
  std::size_t blockSize = 512;
  std::optional<bool> fastPaths = std::nullopt;
  std::optional<OutputWriterMode> writerMode = std::nullopt;
  std::optional<VectorLevel> vectorLevel = std::nullopt;
};

// Puts `host` in place of the real one (nullptr keeps the real one) for the
// life of the object, with the settings given, and puts every piece of
// run-wide state back after: the host, the standard sources, the block size,
// what is buffered for output, the writer mode, the fast paths and the
// vector level. Lay out
// the host's standard input and terminals first: they are looked at here.
// Free of GoogleTest, for the fuzz targets too.
class ScopedHost {
 public:
  explicit ScopedHost(Host* host, std::size_t blockSize = 512) : ScopedHost(host, RunSettings{.blockSize = blockSize}) {}
  ScopedHost(Host* host, const RunSettings& settings)
      : savedFastPaths_(FastPathsOn()),
        savedWriterMode_(GetOutputWriterMode()),
        savedVectorLevel_(ActiveVectorLevel()) {
    StandardOutput().Discard();
    if (settings.writerMode) SetOutputWriterMode(*settings.writerMode);
    if (settings.fastPaths) UseFastPaths(*settings.fastPaths);
    if (settings.vectorLevel) ForceVectorLevel(*settings.vectorLevel);
    InstallHost(host);
    ResetStandardSources();
    SetBlockSize(settings.blockSize);
  }
  ~ScopedHost() {
    // Nothing buffered here may reach the next test's host.
    StandardOutput().Discard();
    SetOutputWriterMode(savedWriterMode_);
    UseFastPaths(savedFastPaths_);
    ForceVectorLevel(savedVectorLevel_);
    SetBlockSize(ByteSource::kBufferSize);
    InstallHost(nullptr);
    ResetStandardSources();
  }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  bool savedFastPaths_;
  OutputWriterMode savedWriterMode_;
  VectorLevel savedVectorLevel_;
};
