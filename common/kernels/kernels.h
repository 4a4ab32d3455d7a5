#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The block walk takes text this many bytes at a time.
inline constexpr std::size_t kWalkBlock = 64;
// The longest line the block walk writes whole: spral's line capacity.
inline constexpr std::size_t kWalkLongestLine = 132;
// The widest line the block walk writes, in columns: spral's column limit.
inline constexpr std::size_t kWalkWidestLine = 250;
// Output room one block may need. Each of its bytes starts at most one line,
// and no line the walk writes is wider than kWalkWidestLine with its CR LF,
// so a byte gives at most kWalkMostPerByte bytes; the wide stores reach at
// most a block past the result, and kWalkStoresBeyond leaves room to spare.
inline constexpr std::size_t kWalkMostPerByte = 256;
static_assert(kWalkMostPerByte >= kWalkWidestLine + 2);
inline constexpr std::size_t kWalkStoresBeyond = 8 * kWalkBlock;
inline constexpr std::size_t kWalkBlockRoom = kWalkBlock * kWalkMostPerByte + kWalkStoresBeyond;
// How far past the text it is given the block walk may read.
inline constexpr std::size_t kWalkReadAhead = 2 * kWalkBlock;
// How far from its start the line scan may read: this much, and 64 bytes
// past the n it is given.
inline constexpr std::size_t kLineScanReadAhead = 128;
// How far from a line's start the tab mask reads.
inline constexpr std::size_t kTabMaskReadAhead = 192;
// How far past its 72 bytes the word line writes.
inline constexpr std::size_t kWordLineSlack = 7;

struct WalkResult {
  std::size_t taken;    // input bytes, whole lines with their line ends
  std::size_t written;  // output bytes
  std::size_t lines;    // lines taken, none of them cut
};

// Every fast kernel a program uses, at one vector level. Each level's table
// gives the same results over all it accepts. The plain one scans for line
// ends and lone line feeds and writes the word line one byte or one item at
// a time, but its tab mask and block walk are the templates the SSE2 and
// AVX2 levels use (line_kernels.h, block_walk_kernel.h) over 64-bit masks
// it builds a byte at a time: so the plain level is the twin of the vector
// ones, not a reference for the walk. The reference is the expansion model
// the tests hold (tests/support/expansion_model.h), written another way.
struct Kernels {
  const char* name;  // its row's, KERNEL_LEVEL_NAME (cmake/KernelLevels.cmake)

  // Line scan: where the first CR or byte 26 among the n bytes at p stands
  // (n if none); kLineScanReadAhead bytes from p, and 64 past n, readable.
  std::size_t (*specialByteAt)(const unsigned char* p, std::size_t n);

  // Tab mask: a bit for each tab among the first `size` bytes at `text`, in
  // three words of 64 (none past 192); kTabMaskReadAhead bytes readable.
  void (*lineTabs)(const unsigned char* text, std::size_t size, std::uint64_t tabs[3]);

  // Block walk: expands whole lines of the `size` bytes at `text`, which
  // start a line, into `out` (`room` bytes), each ended by CR LF, as a line
  // at a time would: a line ends at a CR, and a line feed right behind the
  // CR belongs to it. It stops before the first line it leaves to the line
  // at a time: one that comes near kWalkLongestLine characters or `limit` columns,
  // one in a block with a byte 26, one whose block is not followed by
  // another byte of `size`, or when the room runs short. kWalkReadAhead
  // bytes past `size` readable. For widths of 1 or more and limits from 2
  // to kWalkWidestLine.
  WalkResult (*walkBlocks)(std::int16_t width, std::int16_t limit, const unsigned char* text, std::size_t size,
                           unsigned char* out, std::size_t room);

  // Lone line feed: whether the `size` bytes at `text`, which start a line,
  // hold a line feed that ends no line (one first, or one not right behind
  // a CR). Reads nothing past `size`.
  bool (*holdsLoneLineFeed)(const unsigned char* text, std::size_t size);

  // Word line: eight items of a dump of 16-bit words (each the value's
  // view, the value in a field of 6 and two blanks, 9 characters) from 16
  // bytes of records, low byte first; writes kWordLineSlack bytes past them.
  void (*wordLine)(char* p, const unsigned char* records);
};

// A level this build has, as its row says: what the processor must report
// for a run to use it (names as __builtin_cpu_supports takes them, between
// blanks), the flags its file is built with, and whether this processor
// runs it.
struct KernelLevel {
  const Kernels* kernels;
  const char* features;
  const char* flags;
  bool (*machineRuns)();
};

// Every level this build has, the plain one first and the widest last.
std::span<const KernelLevel> BuiltKernelLevels();
// The level of that name, if this build has it and the machine runs it.
const Kernels* MachineKernelsNamed(std::string_view name);
// The widest level the machine runs.
const Kernels& MachineKernels();
// The plain level, which every machine runs.
const Kernels& PlainKernels();
