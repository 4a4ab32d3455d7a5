// The test for a line feed that ends no line, at every kernel level the
// machine runs, against its plain twin, on any bytes, held
// exactly: a read beyond them is reported.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "kernels/kernels.h"
#include "kernels/lone_line_feed_plain.h"
#include "machine_levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> text(data, data + size);
  const bool plain = HoldsLoneLineFeedPlain(text.data(), text.size());
  for (const Kernels* level : MachineLevels()) CHECK(level->holdsLoneLineFeed(text.data(), text.size()) == plain);
  return 0;
}
