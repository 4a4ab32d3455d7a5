// LineReader::TakeBufferedLine mixed with ReadLine and SkipLine, in both
// variants: a line taken whole is the whole line the rules give, a line
// read is that line cut to the capacity, and taking or reading, no line is
// lost, doubled or split, wherever reads end.
//
// Input: two bytes of block size, a byte of flags (variant, short reads),
// a byte whose bits say in turn whether to try the whole line first, then
// the file.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "kernels/kernels.h"
#include "line_model.h"
#include "machine_levels.h"
#include "reader_fixture.h"
#include "text/bounded_string.h"

namespace {

constexpr std::size_t kCapacity = 255;

struct Line {
  std::string text;
  bool taken;  // whole, from the input buffer
};

std::vector<Line> ReadMixed(const FileLayer& layer, const std::string& file, std::size_t blockSize,
                            std::size_t maxRead, std::uint8_t takePattern) {
  std::vector<Line> lines;
  ReaderOnFile<LineReader> on(file, blockSize, maxRead, layer);
  LineReader& reader = on.reader();
  BoundedString line(kCapacity);
  // Each level's line scan in turn.
  const std::vector<const Kernels*> levels = MachineLevels();
  for (unsigned turn = 0;; ++turn) {
    // Every line but an empty one takes at least one byte.
    CHECK(lines.size() <= file.size());
    const unsigned char* text;
    std::size_t length;
    const Kernels& kernels = *levels[turn % levels.size()];
    if ((takePattern >> (turn % 8)) & 1 && reader.TakeBufferedLine(kernels, text, length)) {
      lines.push_back({std::string(reinterpret_cast<const char*>(text), length), true});
      continue;
    }
    if (reader.AtEnd()) return lines;
    reader.ReadLine(line, kCapacity);
    reader.SkipLine();
    lines.push_back({line.Str(), false});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t blockSize = BlockSizeFrom(data);
  const FileLayer& layer = data[2] & 1 ? kShortNameLayer : kPathNameLayer;
  const std::size_t maxRead = (data[2] >> 1) & 7;
  const std::uint8_t takePattern = data[3];
  const std::string file(reinterpret_cast<const char*>(data + 4), size - 4);

  const std::vector<std::string> whole = ModelLines(layer.carriageReturnEndsLine, file, file.size() + 1);
  for (std::size_t reads : {std::size_t{0}, maxRead}) {
    const std::vector<Line> lines =
        WithoutFailure([&] { return ReadMixed(layer, file, blockSize, reads, takePattern); });
    CHECK(lines.size() == whole.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      CHECK(lines[i].text == (lines[i].taken ? whole[i] : whole[i].substr(0, kCapacity)));
  }
  return 0;
}
