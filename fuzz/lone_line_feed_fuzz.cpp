// The test for a line feed that ends no line (HoldsLoneLineFeed) against its
// plain twin, on any bytes, held exactly: a read beyond them is reported.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "lone_line_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> text(data, data + size);
  CHECK(spral::HoldsLoneLineFeed(text.data(), text.size()) == spral::HoldsLoneLineFeedPlain(text.data(), text.size()));
  return 0;
}
