#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "scoped_host.h"
#include "text/bounded_string.h"
#include "fake_host.h"

// A reader opened on the file "IN" of a test host that holds `content`,
// read in blocks of `blockSize` with at most `maxRead` bytes a read (0: no
// cap). The host stays in place for the reader's life. Free of GoogleTest,
// for the fuzz targets too.
template <typename Reader>
class ReaderOnFile {
 public:
  template <typename... ReaderArguments>
  ReaderOnFile(const std::string& content, std::size_t blockSize, std::size_t maxRead,
               ReaderArguments&&... arguments)
      : host_(HostWith(content, maxRead)),
        scope_(&host_, blockSize),
        reader_(std::forward<ReaderArguments>(arguments)...) {
    BoundedString name(2);
    name.Assign("IN");
    reader_.Open(name);
  }

  Reader& reader() { return reader_; }
  FakeHost& host() { return host_; }

 private:
  static FakeHost HostWith(const std::string& content, std::size_t maxRead) {
    FakeHost host;
    host.AddFile("IN", content);
    host.maxRead = maxRead;
    return host;
  }

  FakeHost host_;
  ScopedHost scope_;
  Reader reader_;
};
