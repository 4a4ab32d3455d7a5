#pragma once

#include <cstddef>

#include "kernels/kernels.h"
#include "kernels/word_items.h"
#include "worve_text_plain.h"

namespace worve {

inline constexpr std::size_t kWorveItemWidth = word_items::kItemWidth;  // view, value in 6, two blanks

// The label of line `line` (its first item is line * 8) with the line end in
// front; gives the length.
std::size_t MakeLabel(std::size_t line, char* text);

// worve's texts for the dumps' fast run; eight items at once are the run's
// word line (Kernels::wordLine).
struct FastText {
  static constexpr std::size_t kRecordLength = 2;
  static constexpr std::size_t kItemWidth = kWorveItemWidth;
  static constexpr std::size_t kLabelWidth = 2 + 9;  // line end, label in 5 (or 6), "|  "
  static constexpr std::size_t kLineSlack = kWordLineSlack;
  static void Item(char* p, const unsigned char* record) { word_items::FastItem(p, ValueOf(record)); }
  static std::size_t Label(std::size_t line, char* text) { return MakeLabel(line, text); }
};

}  // namespace worve
