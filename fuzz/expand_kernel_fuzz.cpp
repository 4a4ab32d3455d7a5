// The fast expansion (ExpandInto) at every kernel level against its plain
// twin (ExpandTabs), and each level's tab mask against the bytes, over all
// they accept: widths
// of 1 and more, limits of 2 and more, lines of up to 132 characters, with
// whatever follows the line in the buffer.
//
// Input: the width (2 bytes), the line length (one byte, modulo 133), a
// limit selector (the top bit: the rest are tab positions in a line of
// letters), then the line's bytes or the tab positions.
#include <cstdint>
#include <cstring>
#include <string>

#include "expand_fast.h"
#include "fuzz_check.h"
#include "kernels/kernels.h"
#include "machine_levels.h"
#include "spral.h"
#include "text/bounded_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Widths of 1 to 32767.
  std::int16_t width = static_cast<std::int16_t>((data[0] | (data[1] << 8)) & 0x7FFF);
  if (width == 0) width = 1;
  const std::size_t length = data[2] % (spral::kLongestLine + 1);
  const bool positions = data[3] & 0x80;
  // Mostly the program's limit; otherwise 2 to 128.
  const std::int16_t limit = data[3] & 0x40 ? static_cast<std::int16_t>(2 + (data[3] & 0x3F) * 2) : spral::kColumnLimit;
  const std::uint8_t* rest = data + 4;
  const std::size_t restSize = size - 4;

  // The line, and behind it what the buffer holds next: more of the input.
  unsigned char text[spral::kLongestLine + spral::kExpandReadAhead];
  std::memset(text, '\t', sizeof text);
  if (positions) {
    std::memset(text, 'a', length);
    for (std::size_t i = 0; i < restSize && length > 0; ++i) text[rest[i] % length] = '\t';
  } else {
    const std::size_t n = restSize < sizeof text ? restSize : sizeof text;
    std::memcpy(text, rest, n);
  }

  BoundedString source(spral::kLongestLine);
  source.Assign(std::string_view(reinterpret_cast<const char*>(text), length));
  BoundedString expected(255);
  spral::ExpandTabs(width, source, expected, limit);

  for (const Kernels* level : MachineLevels()) {
    for (std::size_t at = 0; at + kTabMaskReadAhead <= sizeof text; at += 7) {
      const std::size_t masked = (length + at) % (kTabMaskReadAhead + 1);
      std::uint64_t tabs[3];
      level->lineTabs(text + at, masked, tabs);
      for (std::size_t i = 0; i < kTabMaskReadAhead; ++i)
        CHECK(((tabs[i / 64] >> (i % 64) & 1) != 0) == (i < masked && text[at + i] == '\t'));
    }

    unsigned char line[255 + spral::kExpandSlack];
    std::memset(line, '#', sizeof line);
    const std::size_t n = spral::ExpandInto(*level, width, text, length, line, limit);
    CHECK(n < static_cast<std::size_t>(limit));
    CHECK(expected.View() == std::string_view(reinterpret_cast<const char*>(line), n));
  }
  return 0;
}
