#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "dump/text_cache.h"
#include "output/output.h"

// The fast run both dumps share, over records already in memory. `Text` is
// the dump's text kernel:
//   kRecordLength  bytes of a record
//   kItemWidth     characters of an item
//   kLabelWidth    room for a line's label with the line end in front
//   kLineSlack     how far Line may write beyond its eight items
//   Item(p, record)        one item's text
//   Label(line, text)      line end and label of a line; gives the length
// and `line` gives eight items' text, a whole line's worth, writing at most
// kLineSlack bytes past them. One is made for each run: the labels it has
// made go with it.
template <typename Text>
class FastItems {
 public:
  using Line = void (*)(char* p, const unsigned char* records);
  static constexpr std::size_t kLine = Text::kLabelWidth + 8 * Text::kItemWidth + Text::kLineSlack;

  // One item, with its line's label in front when it opens a line; gives
  // the end of the text.
  char* LabelledItem(char* p, const unsigned char* record, std::uint16_t counter) {
    if ((counter & 7) == 0) p = PutLabel(p, counter);
    Text::Item(p, record);
    return p + Text::kItemWidth;
  }

  // `count` items to `out`: the current record, then `count - 1` records of `rest`.
  void Run(Output& out, Line line, const unsigned char* current, const unsigned char* rest, std::size_t count,
           std::uint16_t& counter) {
    // Only a run that takes this path pays for the table.
    if (!labels_) labels_ = std::make_unique<Labels>();
    char* start = out.Reserve(kLine);
    out.Commit(static_cast<std::size_t>(LabelledItem(start, current, counter++) - start));
    const unsigned char* end = rest + Text::kRecordLength * (count - 1);
    while (rest < end) {
      char* p = out.Reserve(kLine);
      start = p;
      if ((counter & 7) == 0 && static_cast<std::size_t>(end - rest) >= 8 * Text::kRecordLength) {
        p = PutLabel(p, counter);
        line(p, rest);
        p += 8 * Text::kItemWidth;
        rest += 8 * Text::kRecordLength;
        counter = static_cast<std::uint16_t>(counter + 8);
      } else {
        p = LabelledItem(p, rest, counter++);
        rest += Text::kRecordLength;
      }
      out.Commit(static_cast<std::size_t>(p - start));
    }
  }

 private:
  char* PutLabel(char* p, std::uint16_t counter) {
    const auto& label = labels_->Get(counter >> 3, Text::Label);
    std::memcpy(p, label.text, Text::kLabelWidth);
    return p + label.length;
  }

  // A label for each line that the 16-bit counter can open.
  using Labels = TextCache<(1 << 16) / 8, Text::kLabelWidth>;
  std::unique_ptr<Labels> labels_;
};
