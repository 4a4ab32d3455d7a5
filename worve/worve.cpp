#include "worve.h"

#include <cstdint>
#include <cstring>

#include "dump_start.h"
#include "format_int.h"
#include "output.h"
#include "record_reader.h"
#include "text_cache.h"

namespace worve {
namespace {

constexpr std::size_t kItemWidth = 9;       // view, value in 6, two blanks
constexpr std::size_t kLabelWidth = 2 + 9;  // line end, label in 5 (or 6), "|  "

bool gFast = true;

char ViewOf(std::int16_t value) { return value < 32 || value > 126 ? '.' : static_cast<char>(value); }

std::int16_t ValueOf(const unsigned char* record) {
  return static_cast<std::int16_t>(record[0] | (record[1] << 8));
}

std::size_t CopyField(std::uint16_t bits, Signedness signedness, std::int16_t width, char* to) {
  BoundedString text(BoundedString::kMaxCapacity);
  FormatInt(bits, signedness, width, kNoRadix, text);
  std::memcpy(to, text.Data(), text.Size());
  return text.Size();
}

TextCache<65536, kItemWidth> gItems;
TextCache<8192, kLabelWidth> gLabels;

std::size_t MakeItem(std::size_t bits, char* text) {
  text[0] = ViewOf(static_cast<std::int16_t>(bits));
  std::size_t n = 1 + CopyField(static_cast<std::uint16_t>(bits), Signedness::Signed, 6, text + 1);
  text[n++] = ' ';
  text[n++] = ' ';
  return n;
}

std::size_t MakeLabel(std::size_t line, char* text) {
  text[0] = '\r';
  text[1] = '\n';
  std::size_t n = 2 + CopyField(static_cast<std::uint16_t>(line * 8), Signedness::Signed, 5, text + 2);
  std::memcpy(text + n, "|  ", 3);
  return n + 3;
}

// The item loop as written: every field formatted on its way out.
void PlainStep(RecordReader& reader, std::uint16_t& counter) {
  Output& out = StandardOutput();
  if ((counter & 7) == 0) {
    out.LineEnd();
    WriteInt(counter, Signedness::Signed, 5);
    out.Write("|  ");
  }
  std::int16_t value = ValueOf(reader.Current());
  reader.Advance();
  out.Put(ViewOf(value));
  WriteInt(static_cast<std::uint16_t>(value), Signedness::Signed, 6);
  out.Write("  ");
  ++counter;
}

// `count` items from memory, the current record first.
void FastItems(const unsigned char* current, const unsigned char* rest, std::size_t count,
               std::uint16_t& counter) {
  Output& out = StandardOutput();
  std::size_t done = 0;
  while (done < count) {
    char* p = out.Reserve(kLabelWidth + 8 * kItemWidth);
    char* start = p;
    if ((counter & 7) == 0) {
      const auto& label = gLabels.Get(counter >> 3, MakeLabel);
      std::memcpy(p, label.text, kLabelWidth);
      p += label.length;
    }
    std::size_t take = 8 - (counter & 7);
    if (take > count - done) take = count - done;
    for (std::size_t i = 0; i < take; ++i, ++done) {
      const unsigned char* record = done == 0 ? current : rest + 2 * (done - 1);
      const auto& item = gItems.Get(static_cast<std::uint16_t>(ValueOf(record)), MakeItem);
      std::memcpy(p, item.text, kItemWidth);
      p += item.length;
    }
    counter = static_cast<std::uint16_t>(counter + take);
    out.Commit(static_cast<std::size_t>(p - start));
  }
}

}  // namespace

void UseFastPath(bool fast) { gFast = fast; }

int Run(const FileLayer& layer) {
  RecordReader reader(layer, 2);
  int statement = 0;
  OpenDumpInput(layer, "Integer File Dump program -- output in base 10", 64, reader, statement, {});

  std::uint16_t counter = 0;  // wraps at 65536 like the 16-bit counter it stands for
  while (!reader.AtEnd()) {
    std::size_t buffered = gFast ? reader.BufferedRecords() : 0;
    if (buffered < 2) {
      PlainStep(reader, counter);
      continue;
    }
    // Advancing over these takes no host read, so no failure can come
    // between them: they are all written, as the plain path would.
    FastItems(reader.Current(), reader.BufferedData(), buffered, counter);
    reader.AdvanceBuffered(buffered);
  }
  Output& out = StandardOutput();
  out.LineEnd();
  out.LineEnd();
  return 0;
}

}  // namespace worve
