// The line-end search of every kernel level against its plain twin, on any bytes
// and any count of them, with the slack behind them as the byte source
// leaves it (zeros) or holding more of the input.
//
// Input: a flags byte (the top bit: the slack holds input), two bytes of a
// count (modulo the bytes given plus one), then the bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "input/byte_source.h"
#include "kernels/kernels.h"
#include "kernels/line_scan_plain.h"
#include "machine_levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool slackFromInput = data[0] & 0x80;
  const std::uint8_t* bytes = data + 3;
  const std::size_t given = size - 3;
  const std::size_t n = (data[1] | (data[2] << 8)) % (given + 1);
  // Exactly the bytes and the slack: a read beyond is reported.
  std::vector<unsigned char> buffer(n + ByteSource::kSlack, 0);
  const std::size_t copied = slackFromInput ? (given < buffer.size() ? given : buffer.size()) : n;
  std::memcpy(buffer.data(), bytes, copied);
  const std::size_t plain = SpecialByteAtPlain(buffer.data(), n);
  for (const Kernels* level : MachineLevels()) CHECK(level->specialByteAt(buffer.data(), n) == plain);
  return 0;
}
