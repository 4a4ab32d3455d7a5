// The test for a line feed that ends no line (HoldsLoneLineFeed, at every
// vector level the machine runs) against its plain twin, on any bytes, held
// exactly: a read beyond them is reported.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "input/vector_level.h"
#include "lone_line_feed.h"
#include "lone_line_feed_levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> text(data, data + size);
  const bool plain = spral::HoldsLoneLineFeedPlain(text.data(), text.size());
  CHECK(spral::HoldsLoneLineFeed(text.data(), text.size()) == plain);
  for (VectorLevel level : kVectorLevels)
    if (MachineSupports(level)) CHECK(spral::HoldsLoneLineFeedAt(level, text.data(), text.size()) == plain);
  return 0;
}
