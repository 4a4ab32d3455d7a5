#pragma once

#include <cstddef>

#include "input/vector_level.h"

namespace spral {

// HoldsLoneLineFeed at the given level: the AVX2 one where the level is
// kAvx2, the baseline one otherwise.
bool HoldsLoneLineFeedAt(VectorLevel level, const unsigned char* text, std::size_t size);

// The AVX2 one, in a file of its own.
bool HoldsLoneLineFeedAvx2(const unsigned char* text, std::size_t size);

}  // namespace spral
