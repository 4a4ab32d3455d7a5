#pragma once

#include <cstddef>

#include "host/host.h"
#include "input/byte_source.h"

// What the readers of one run share: the host and the output they work
// with, the block size, and the one source each of standard input and
// standard error.
class RunInput {
 public:
  RunInput(Host& host, Output& output, std::size_t blockSize)
      : context_{host, output, ByteSource::BlockSizeWithin(blockSize)}, standardInput_(context_), standardError_(context_) {}
  RunInput(const RunInput&) = delete;
  RunInput& operator=(const RunInput&) = delete;

  const SourceContext& Context() const { return context_; }
  Host& GetHost() const { return context_.host; }
  // Attached at the first use.
  ByteSource& StandardInput() { return Attached(standardInput_, kStandardInput); }
  ByteSource& StandardError() { return Attached(standardError_, kStandardError); }

 private:
  ByteSource& Attached(ByteSource& source, int fd) {
    if (source.Descriptor() != fd) source.Attach(fd, context_.host.FactsOf(fd), false);
    return source;
  }

  SourceContext context_;
  ByteSource standardInput_;
  ByteSource standardError_;
};
