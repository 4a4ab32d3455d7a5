#pragma once

#include <cstddef>
#include <cstdint>

#include "input/vector_level.h"
#include "line_limits.h"

namespace spral {

// The block walk takes the buffered text this many bytes at a time.
inline constexpr std::size_t kWalkBlock = 64;
// Output room one block may need, stores beyond the result included.
inline constexpr std::size_t kWalkBlockRoom = 64 * 256 + 512;

struct WalkResult {
  std::size_t taken;    // input bytes, whole lines with their line ends
  std::size_t written;  // output bytes
  std::size_t lines;    // lines taken, none of them cut
};

// Expands whole lines of the `size` bytes at `text`, which start a line, into
// `out` (`room` bytes), each ended by CR LF, exactly as the line path would:
// a line ends at a CR, and a line feed right behind the CR belongs to it. It
// stops before the first line it leaves to the line path: one that comes near
// kLongestLine characters or `limit` columns, one in a block with a byte 26,
// one whose block is not followed by another buffered byte, or when the room
// runs short. 128 bytes past `size` must be readable. For widths
// of 1 or more and limits of 2 or more, at any level the machine supports
// other than kPlain.
WalkResult WalkBlocks(VectorLevel level, std::int16_t width, std::int16_t limit, const unsigned char* text,
                      std::size_t size, unsigned char* out, std::size_t room);

// The levels' own entry points, each in a file of its own.
WalkResult WalkBlocksSse2(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                          unsigned char* out, std::size_t room);
WalkResult WalkBlocksAvx2(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                          unsigned char* out, std::size_t room);

}  // namespace spral
