// ExpandTabs: with the program's limit of 250 no line is longer than 249
// characters, and for every width and limit the result is the model's, an
// expansion written another way. A result that cannot fit its 255
// characters (only with a limit above 256) must end with the string
// failure, 2151.
//
// Input: the width, a limit selector, then the source line.
#include <cstdint>
#include <string>
#include <string_view>

#include "expansion_model.h"
#include "failure/failure.h"
#include "fuzz_check.h"
#include "spral.h"
#include "text/bounded_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto width = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  // Mostly the program's own limit; otherwise anything from -20 to 361.
  const std::int16_t limit = data[2] < 128 ? spral::kColumnLimit : static_cast<std::int16_t>((data[2] - 128) * 3 - 20);
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  // The program's lines hold at most 132 characters; the function takes 255.
  const std::size_t capacity = data[2] & 1 ? 132 : 255;
  if (rest.size() > capacity) rest = rest.substr(0, capacity);

  BoundedString source(capacity);
  source.Assign(rest);
  BoundedString destination(255);
  const std::string expected = ModelExpansion(width, rest, limit);
  try {
    spral::ExpandTabs(width, source, destination, limit);
  } catch (const Failure& failure) {
    CHECK(failure.code == 2151);
    CHECK(expected.size() > 255);
    return 0;
  }
  CHECK(destination.View() == expected);
  if (limit == spral::kColumnLimit) CHECK(destination.Size() <= 249);
  return 0;
}
