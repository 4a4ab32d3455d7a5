#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "run/run_state.h"
#include "text/bounded_string.h"
#include "fake_host.h"

// A reader opened on the file "IN" of a test host that holds `content`,
// read in blocks of `blockSize` with at most `maxRead` bytes a read (0: no
// cap), in a run of its own for the reader's life. Free of GoogleTest,
// for the fuzz targets too.
template <typename Reader>
class ReaderOnFile {
 public:
  template <typename... ReaderArguments>
  ReaderOnFile(const std::string& content, std::size_t blockSize, std::size_t maxRead,
               ReaderArguments&&... arguments)
      : host_(HostWith(content, maxRead)),
        run_(host_, "", RunSettings{.blockSize = blockSize}),
        reader_(run_.input, std::forward<ReaderArguments>(arguments)...) {
    BoundedString name(2);
    name.Assign("IN");
    reader_.Open(name);
  }

  Reader& reader() { return reader_; }
  FakeHost& host() { return host_; }
  RunState& run() { return run_; }

 private:
  static FakeHost HostWith(const std::string& content, std::size_t maxRead) {
    FakeHost host;
    host.AddFile("IN", content);
    host.maxRead = maxRead;
    return host;
  }

  FakeHost host_;
  RunState run_;
  Reader reader_;
};
