#pragma once

#include <cstddef>

namespace spral {

// The longest line spral expands; the rest of a longer line is dropped.
inline constexpr std::size_t kLongestLine = 132;

}  // namespace spral
