#include "block_walk.h"

namespace spral {

// The parameters go unused in a build without vector kernels.
WalkResult WalkBlocks(VectorLevel level, [[maybe_unused]] std::int16_t width, [[maybe_unused]] std::int16_t limit,
                      [[maybe_unused]] const unsigned char* text, [[maybe_unused]] std::size_t size,
                      [[maybe_unused]] unsigned char* out, [[maybe_unused]] std::size_t room) {
  switch (level) {
#if defined(__x86_64__) && defined(__SSE2__)
    case VectorLevel::kSse2: return WalkBlocksSse2(width, limit, text, size, out, room);
#if defined(HAVE_AVX2_KERNELS)
    case VectorLevel::kAvx2: return WalkBlocksAvx2(width, limit, text, size, out, room);
#endif
#endif
    default: return {0, 0, 0};  // nothing taken: the line path does it all
  }
}

}  // namespace spral
