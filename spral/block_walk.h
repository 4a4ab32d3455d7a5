#pragma once

#include <cstddef>
#include <cstdint>

#include "input/vector_level.h"
#include "line_limits.h"

namespace spral {

// The block walk takes the buffered text this many bytes at a time.
inline constexpr std::size_t kWalkBlock = 64;
// How far past the text it is given the walk may read.
inline constexpr std::size_t kWalkReadsBeyond = 2 * kWalkBlock;
// Output room one block may need. Each of its bytes starts at most one line,
// and no line the walk writes passes the column limit with its CR LF, so a
// byte gives at most kWalkMostPerByte bytes; the wide stores reach at most
// a block past the result, and kWalkStoresBeyond leaves room to spare.
inline constexpr std::size_t kWalkMostPerByte = 256;
static_assert(kWalkMostPerByte >= static_cast<std::size_t>(kColumnLimit) + 2);
inline constexpr std::size_t kWalkStoresBeyond = 8 * kWalkBlock;
inline constexpr std::size_t kWalkBlockRoom = kWalkBlock * kWalkMostPerByte + kWalkStoresBeyond;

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
// runs short. kWalkReadsBeyond bytes past `size` must be readable. For
// widths of 1 or more and limits from 2 to kColumnLimit, at any level the
// machine supports other than kPlain.
WalkResult WalkBlocks(VectorLevel level, std::int16_t width, std::int16_t limit, const unsigned char* text,
                      std::size_t size, unsigned char* out, std::size_t room);

// The levels' own entry points, each in a file of its own.
WalkResult WalkBlocksSse2(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                          unsigned char* out, std::size_t room);
WalkResult WalkBlocksAvx2(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                          unsigned char* out, std::size_t room);

}  // namespace spral
