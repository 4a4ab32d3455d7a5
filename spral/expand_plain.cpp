#include "expand_plain.h"

namespace spral {
namespace {

// Blanks for a tab up to the next stop; none for a negative width (the
// remainder truncates). A width of 0 never comes from the command line; it
// adds nothing here rather than dividing by it.
int BlanksForTab(std::int16_t width, int column) { return width == 0 ? 0 : width - (column - 1) % width; }

// The expansion one Append at a time, for a destination that could fill up.
void ExpandChecked(std::int16_t width, const BoundedString& source, BoundedString& destination,
                   std::int16_t limit) {
  int column = 1;
  for (std::size_t i = 0; i < source.Size(); ++i) {
    if (source[i] == '\t') {
      for (int blanks = BlanksForTab(width, column); blanks > 0; --blanks) {
        destination.Append(' ');
        if (++column >= limit) return;
      }
    } else {
      if (++column >= limit) return;
      destination.Append(source[i]);
    }
  }
}

}  // namespace

void ExpandTabs(std::int16_t width, const BoundedString& source, BoundedString& destination,
                std::int16_t limit) {
  destination.Clear();
  ExpandChecked(width, source, destination, limit);
}

std::size_t ExpandedLength(std::int16_t width, const unsigned char* source, std::size_t size) {
  // At most 132 characters of tabs 32767 wide: well within an int.
  std::size_t length = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (source[i] != '\t') {
      ++length;
      continue;
    }
    const int blanks = BlanksForTab(width, static_cast<int>(length) + 1);
    if (blanks > 0) length += static_cast<std::size_t>(blanks);
  }
  return length;
}

}  // namespace spral
