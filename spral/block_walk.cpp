#include "block_walk.h"

namespace spral {

WalkResult WalkBlocks(VectorLevel level, std::int16_t width, std::int16_t limit, const unsigned char* text,
                      std::size_t size, unsigned char* out, std::size_t room) {
  switch (level) {
#if defined(__x86_64__) && defined(__SSE2__)
    case VectorLevel::kSse2: return WalkBlocksSse2(width, limit, text, size, out, room);
#if defined(HAVE_AVX2_KERNELS)
    case VectorLevel::kAvx2: return WalkBlocksAvx2(width, limit, text, size, out, room);
#endif
#endif
    default: return {0, 0};  // nothing taken: the line path does it all
  }
}

}  // namespace spral
