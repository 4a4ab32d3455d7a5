// LineReader in both variants: the lines of a file must not depend on the
// block size or on reads that deliver fewer bytes than asked for; and they
// must be the lines that a plain model of the line rules finds.
//
// Input: two bytes of block size, the line capacity, a byte of flags
// (variant, how few bytes a short read delivers), then the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_host.h"
#include "fuzz_check.h"
#include "input/byte_source.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "line_model.h"
#include "run/run_state.h"
#include "text/bounded_string.h"

namespace {

struct Reads {
  std::size_t blockSize;
  std::size_t maxRead;  // 0: as much as asked for
};

std::vector<std::string> ReadAll(const FileLayer& layer, const std::string& file, std::size_t capacity,
                                 const Reads& reads) {
  FakeHost host;
  host.AddFile("F", file);
  host.maxRead = reads.maxRead;
  RunState run(host, "", {.blockSize = reads.blockSize});
  return WithoutFailure([&] {
    std::vector<std::string> lines;
    LineReader reader(run.input, layer);
    BoundedString name(64);
    name.Assign("F");
    reader.Open(name);
    BoundedString line(255);
    while (!reader.AtEnd()) {
      reader.ReadLine(line, capacity);
      CHECK(line.Size() <= capacity);
      lines.push_back(line.Str());
      reader.SkipLine();
      // Every line but an empty one takes at least one byte.
      CHECK(lines.size() <= file.size());
    }
    return lines;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t blockSize = BlockSizeFrom(data);
  const std::size_t capacity = data[2];
  const bool shortNames = data[3] & 1;
  const std::size_t fewBytes = 1 + ((data[3] >> 1) & 7);
  const std::string file(reinterpret_cast<const char*>(data + 4), size - 4);
  const FileLayer& layer = shortNames ? kShortNameLayer : kPathNameLayer;

  const std::vector<std::string> expected = ModelLines(layer.carriageReturnEndsLine, file, capacity);
  CHECK(ReadAll(layer, file, capacity, {blockSize, 0}) == expected);
  CHECK(ReadAll(layer, file, capacity, {1, 0}) == expected);
  CHECK(ReadAll(layer, file, capacity, {blockSize, fewBytes}) == expected);
  return 0;
}
