// The line-end search of every level the machine runs against the plain twin:
// a CR or byte 26 at every offset of the search window and past it, past the
// end of the bytes, and as the last byte of the buffer.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "input/byte_source.h"
#include "kernels/kernels.h"
#include "kernels/line_scan_plain.h"
#include "machine_levels.h"

namespace {

// `n` bytes and the slack behind them, exactly: a read beyond is a fault the
// sanitizer build reports. The bytes are all values but CR and 26, the slack
// holds `slack` (zero, as the byte source leaves it, or a special byte that
// must not count).
std::vector<unsigned char> Filler(std::size_t n, unsigned char slack) {
  std::vector<unsigned char> bytes(n + ByteSource::kSlack, slack);
  unsigned char next = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (next == kCarriageReturn || next == kEndOfText) ++next;
    bytes[i] = next++;
  }
  return bytes;
}

const std::size_t kLengths[] = {0, 1, 2, 15, 16, 17, 63, 64, 65, 127, 128, 129, 130, 143, 144, 145, 200, 255, 256, 300};

TEST(LineScan, OneSpecialByteAtEveryOffset) {
  for (const Kernels* level : MachineLevels()) {
  SCOPED_TRACE(level->name);
  const auto SpecialByteAt = level->specialByteAt;
  for (std::size_t n : kLengths) {
    for (unsigned char special : {kCarriageReturn, kEndOfText}) {
      for (unsigned char slack : {static_cast<unsigned char>(0), kCarriageReturn, kEndOfText}) {
        EXPECT_EQ(SpecialByteAt(Filler(n, slack).data(), n), n) << n << " bytes, none special";
        for (std::size_t at = 0; at < n + ByteSource::kSlack; ++at) {
          std::vector<unsigned char> bytes = Filler(n, slack);
          bytes[at] = special;
          const std::size_t plain = SpecialByteAtPlain(bytes.data(), n);
          ASSERT_EQ(plain, at < n ? at : n);
          ASSERT_EQ(SpecialByteAt(bytes.data(), n), plain)
              << "byte " << int{special} << " at " << at << " of " << n << ", slack " << int{slack};
        }
      }
    }
  }
  }
}

// The first of two counts, whichever half of the window each is in.
TEST(LineScan, FirstOfTwo) {
  for (const Kernels* level : MachineLevels()) {
  const auto SpecialByteAt = level->specialByteAt;
  const std::size_t n = 300;
  for (std::size_t first = 0; first < 160; ++first) {
    for (std::size_t second = first + 1; second < 200; second += 3) {
      std::vector<unsigned char> bytes = Filler(n, 0);
      bytes[first] = kEndOfText;
      bytes[second] = kCarriageReturn;
      ASSERT_EQ(SpecialByteAt(bytes.data(), n), SpecialByteAtPlain(bytes.data(), n))
          << level->name << ": " << first << ", " << second;
      ASSERT_EQ(SpecialByteAtPlain(bytes.data(), n), first);
    }
  }
  }
}

// A whole buffer of data, with the line end its very last byte.
TEST(LineScan, CarriageReturnAsTheBuffersLastByte) {
  for (const Kernels* level : MachineLevels()) {
  const auto SpecialByteAt = level->specialByteAt;
  for (std::size_t n : {std::size_t{1}, std::size_t{129}, std::size_t{4096}, ByteSource::kBufferSize}) {
    std::vector<unsigned char> bytes = Filler(n, 0);
    // at(): with [], GCC 12 for s390x warns of a write past the end, which
    // n + kSlack bytes with n >= 1 cannot be.
    bytes.at(n - 1) = kCarriageReturn;
    EXPECT_EQ(SpecialByteAt(bytes.data(), n), n - 1) << level->name << ", " << n;
    EXPECT_EQ(SpecialByteAtPlain(bytes.data(), n), n - 1) << n;
  }
  }
}

}  // namespace
