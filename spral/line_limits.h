#pragma once

#include <cstddef>
#include <cstdint>

namespace spral {

// The longest line spral expands; the rest of a longer line is dropped.
inline constexpr std::size_t kLongestLine = 132;
// The column an expansion stops before: no expanded line reaches it.
inline constexpr std::int16_t kColumnLimit = 250;

}  // namespace spral
