#pragma once

#include <cstdint>

#include "kernels/word_items.h"

namespace worve {

// The value of a record, and the character shown for it.
using word_items::ValueOf;
using word_items::ViewOf;

// To standard output, each field formatted on its way out: the label of the
// line whose first item is number `first` (without the line end in front),
// and one item: view, value in a field of 6, two blanks.
void WriteLabel(std::uint16_t first);
void WriteItem(std::int16_t value);

}  // namespace worve
