/*
 * Chooses between the AVX2 scan and the baseline scan for each call; both give the same answer, so
 * the level changes speed alone.
 */
#include "lone_line_feed.h"

#include "lone_line_feed_levels.h"

namespace spral {

bool HoldsLoneLineFeedAt(VectorLevel level, const unsigned char* text, std::size_t size) {
#if defined(__x86_64__) && defined(__SSE2__) && defined(HAVE_AVX2_KERNELS)
  if (level == VectorLevel::kAvx2) return HoldsLoneLineFeedAvx2(text, size);
#else
  static_cast<void>(level);
#endif
  return HoldsLoneLineFeed(text, size);
}

}  // namespace spral
