#pragma once

// Tab expansion written another way than the program's: every tab's blanks
// with no limit at all, then the text cut at the first character that the
// limit refuses. A blank may stand in column limit - 1 (or in column 1,
// whatever the limit), any other character only up to column limit - 2.
// Widths of 0 and below add no blanks.

#include <string>
#include <string_view>
#include <vector>

inline std::string ModelExpansion(int width, std::string_view source, int limit) {
  // Nothing beyond a column past both the limit and column 1 can be kept.
  const std::size_t enough = static_cast<std::size_t>(limit > 1 ? limit : 1) + 1;
  std::string whole;
  std::vector<bool> fromTab;
  for (char c : source) {
    if (whole.size() > enough) break;
    if (c != '\t') {
      whole += c;
      fromTab.push_back(false);
    } else if (width > 0) {
      do {
        whole += ' ';
        fromTab.push_back(true);
      } while (whole.size() % static_cast<std::size_t>(width) != 0 && whole.size() <= enough);
    }
  }
  std::size_t cut = 0;
  for (; cut < whole.size(); ++cut) {
    const int column = static_cast<int>(cut) + 1;
    const bool fits = fromTab[cut] ? column == 1 || column <= limit - 1 : column <= limit - 2;
    if (!fits) break;
  }
  return whole.substr(0, cut);
}
