#include "worve.h"

#include <array>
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

TextCache<8192, kLabelWidth> gLabels;

std::size_t MakeLabel(std::size_t line, char* text) {
  text[0] = '\r';
  text[1] = '\n';
  const auto first = static_cast<std::uint16_t>(line * 8);
  std::size_t n = 2 + FormatIntInto(first, Signedness::Signed, 5, kNoRadix, text + 2);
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

// The text of a value's field of width 6, in pieces small enough to stay in
// the first-level cache: for a magnitude of 100 or more, its hundreds with
// the sign in 4 characters and its last two digits; below 100, all 6.
struct FieldPieces {
  std::uint32_t hundreds[328][2];  // [magnitude / 100][negative]
  std::uint16_t lastTwo[100];
  std::uint64_t small[100][2];  // [magnitude][negative]
};

constexpr std::uint64_t PackText(const char* text, int n) {
  std::uint64_t packed = 0;
  for (int i = 0; i < n; ++i) packed |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
  return packed;
}

// `value` right-aligned in `width` characters with blanks, sign included.
constexpr void RightAligned(int value, int width, char* text) {
  for (int i = 0; i < width; ++i) text[i] = ' ';
  const bool negative = value < 0;
  int rest = negative ? -value : value;
  int at = width;
  do {
    text[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) text[--at] = '-';
}

constexpr FieldPieces kPieces = [] {
  FieldPieces pieces{};
  char text[6] = {};
  for (int h = 1; h < 328; ++h) {
    for (int negative = 0; negative < 2; ++negative) {
      RightAligned(negative ? -h : h, 4, text);
      pieces.hundreds[h][negative] = static_cast<std::uint32_t>(PackText(text, 4));
    }
  }
  for (int n = 0; n < 100; ++n) {
    const char two[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    pieces.lastTwo[n] = static_cast<std::uint16_t>(PackText(two, 2));
    for (int negative = 0; negative < 2; ++negative) {
      RightAligned(negative ? -n : n, 6, text);
      pieces.small[n][negative] = PackText(text, 6);
    }
  }
  return pieces;
}();

// One item's nine characters: view, the value in a field of 6, two blanks;
// the same text as the plain path, without the general formatter.
inline void FastItem(char* p, std::int16_t value) {
  const unsigned negative = value < 0;
  const std::uint32_t magnitude = negative ? -static_cast<std::int32_t>(value) : value;
  const std::uint32_t hundreds = magnitude / 100;
  const std::uint32_t lastTwo = magnitude - 100 * hundreds;
  std::uint64_t field;
  if (hundreds != 0) [[likely]]
    field = kPieces.hundreds[hundreds][negative] | std::uint64_t(kPieces.lastTwo[lastTwo]) << 32;
  else
    field = kPieces.small[lastTwo][negative];
  const std::uint64_t item = static_cast<unsigned char>(ViewOf(value)) | field << 8 | std::uint64_t{' '} << 56;
  std::memcpy(p, &item, 8);
  p[8] = ' ';
}

// One item, with its line's label in front when it opens a line.
inline char* FastEntry(char* p, const unsigned char* record, std::uint16_t counter) {
  if ((counter & 7) == 0) {
    const auto& label = gLabels.Get(counter >> 3, MakeLabel);
    std::memcpy(p, label.text, kLabelWidth);
    p += label.length;
  }
  FastItem(p, ValueOf(record));
  return p + kItemWidth;
}

// `count` items from memory: the current record, then `count - 1` records of `rest`.
void FastItems(const unsigned char* current, const unsigned char* rest, std::size_t count,
               std::uint16_t& counter) {
  constexpr std::size_t kLine = kLabelWidth + 8 * kItemWidth;
  Output& out = StandardOutput();

  char* start = out.Reserve(kLine);
  out.Commit(static_cast<std::size_t>(FastEntry(start, current, counter++) - start));
  const unsigned char* end = rest + 2 * (count - 1);
  while (rest < end) {
    char* p = out.Reserve(kLine);
    start = p;
    if ((counter & 7) == 0 && end - rest >= 16) {
      // A whole line at once.
      p = FastEntry(p, rest, counter);
      for (int i = 1; i < 8; ++i, p += kItemWidth) FastItem(p, ValueOf(rest + 2 * i));
      rest += 16;
      counter = static_cast<std::uint16_t>(counter + 8);
    } else {
      p = FastEntry(p, rest, counter++);
      rest += 2;
    }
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
