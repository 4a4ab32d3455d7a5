// spral's block walk at every kernel level the machine runs, against the
// plain expansion of each line it takes, and the levels against each other.
// What it takes must be whole lines, a CR with its line feed.
//
// Input: the width (2 bytes), a shape byte, then either the text itself
// (shape's top bit set) or pairs of bytes that place tabs, CRs, CR LFs and
// now and then a byte 26 in a text of letters of 64 to 1084 bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "expand_plain.h"
#include "fuzz_check.h"
#include "kernels/kernels.h"
#include "line_limits.h"
#include "machine_levels.h"
#include "spral.h"
#include "text/bounded_string.h"

namespace {

// The line path's output for the whole lines of `text`: split at each CR,
// which takes a line feed right behind it, each line cut to the characters
// kept and expanded by the plain twin.
std::string PlainOutput(std::int16_t width, std::string_view text, std::size_t& lines) {
  std::string out;
  BoundedString line(spral::kLongestLine), expanded(255);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    line.Assign(text.substr(start, std::min<std::size_t>(i - start, spral::kLongestLine)));
    spral::ExpandTabs(width, line, expanded, spral::kColumnLimit);
    out += expanded.View();
    out += "\r\n";
    ++lines;
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::int16_t width = static_cast<std::int16_t>((data[0] | (data[1] << 8)) & 0x7FFF);
  if (width == 0) width = 1;
  const std::uint8_t shape = data[2];
  data += 3;
  size -= 3;

  std::vector<unsigned char> text;
  if (shape & 0x80) {
    text.assign(data, data + size);
  } else {
    const std::size_t length = 64 + (shape & 0x7F) * 8;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<unsigned char>('a' + i % 26));
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      const std::size_t at = (data[i] | (data[i + 1] & 0x0F) << 8) % length;
      static constexpr unsigned char kPlaced[] = {'\t', '\t', '\t', '\r', '\r', '\n', ' ', 26};
      const unsigned char placed = kPlaced[data[i + 1] >> 5];
      // A byte 26 only now and then, so that most inputs reach the end.
      if (placed == 26 && (data[i + 1] & 0x10) == 0) continue;
      text[at] = placed;
      if (placed == '\r' && (data[i + 1] & 0x10) && at + 1 < length) text[at + 1] = '\n';
    }
  }
  const std::size_t n = text.size();
  // Behind the text, what the next bytes of a buffer might be.
  for (int i = 0; i < 256; ++i) text.push_back(i % 2 ? '\r' : '\t');

  constexpr std::size_t kRoom = 64 * 1024;
  std::vector<unsigned char> out(kRoom + 64, '#');
  bool first = true;
  WalkResult firstResult{};
  std::string firstOut;
  for (const Kernels* level : MachineLevels()) {
    const WalkResult r =
        level->walkBlocks(width, spral::kColumnLimit, text.data(), n, out.data(), kRoom);
    CHECK(r.taken <= n && r.written <= kRoom);
    for (std::size_t i = kRoom; i < out.size(); ++i) CHECK(out[i] == '#');
    const std::string_view taken(reinterpret_cast<const char*>(text.data()), r.taken);
    const std::string_view written(reinterpret_cast<const char*>(out.data()), r.written);
    if (!taken.empty()) {
      CHECK(taken.back() == '\r' || (taken.size() >= 2 && taken.substr(taken.size() - 2) == "\r\n"));
      CHECK(taken.back() != '\r' || text[r.taken] != '\n');
      // Whether the line feed comes is not known at a CR that ends the buffer.
      CHECK(r.taken < n || taken.back() != '\r');
    }
    std::size_t lines = 0;
    CHECK(written == PlainOutput(width, taken, lines));
    CHECK(r.lines == lines);
    if (first) {
      firstResult = r;
      firstOut = written;
      first = false;
    } else {
      CHECK(r.taken == firstResult.taken && r.lines == firstResult.lines && written == firstOut);
    }
  }
  return 0;
}
