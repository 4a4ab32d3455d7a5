#pragma once

#include <cstddef>
#include <cstdint>

#include "text/bounded_string.h"

namespace spral {

// `destination` receives `source` with its tabs expanded to stops every
// `width` columns; nothing reaches column `limit`. A negative width deletes
// tabs, width 0 adds nothing for them.
void ExpandTabs(std::int16_t width, const BoundedString& source, BoundedString& destination,
                std::int16_t limit);

// How long the expansion of the `size` characters at `source` would be with
// no column limit at all.
std::size_t ExpandedLength(std::int16_t width, const unsigned char* source, std::size_t size);

}  // namespace spral
