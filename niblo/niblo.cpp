#include "niblo.h"

#include <cstdint>
#include <cstring>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "input/file_layer.h"
#include "format/format_int.h"
#include "output/output.h"
#include "input/record_reader.h"
#include "dump/text_cache.h"

namespace niblo {
namespace {

// Statement numbers of the steps, as the location line shows them.
enum Statement {
  kBanner = 42,
  kEmptyLine = 43,
  kParameter = 45,
  kPrompt = 47,
  kReply = 48,
  kOpen = 52,
  kLabelLineEnd = 57,
  kLabel = 58,
  kTakeByte = 60,
  kEntry = 63,
  kClosing = 67,
};

constexpr std::size_t kEntryWidth = 8;      // blank, view, byte in 3, ":", byte in 2
constexpr std::size_t kLabelWidth = 2 + 16;  // line end, "-32768 :-8000|  " at the widest

ReportLocation gLocation{"NIBLO", "NIBLO       ", 0};
bool gFast = true;

char ViewOf(unsigned char byte) { return byte < 32 || byte > 126 ? '.' : static_cast<char>(byte); }

TextCache<8192, kLabelWidth> gLabels;

std::size_t MakeEntry(std::size_t byte, char* text) {
  text[0] = ' ';
  text[1] = ViewOf(static_cast<unsigned char>(byte));
  const auto bits = static_cast<std::uint16_t>(byte);
  std::size_t n = 2 + FormatIntInto(bits, Signedness::Unsigned, 3, kNoRadix, text + 2);
  text[n++] = ':';
  return n + FormatIntInto(bits, Signedness::Unsigned, 2, 16, text + n);
}

std::size_t MakeLabel(std::size_t line, char* text) {
  const auto offset = static_cast<std::uint16_t>(line * 8);
  text[0] = '\r';
  text[1] = '\n';
  std::size_t n = 2 + FormatIntInto(offset, Signedness::Signed, 5, kNoRadix, text + 2);
  std::memcpy(text + n, " :", 2);
  n += 2;
  n += FormatIntInto(offset, Signedness::Signed, 4, 16, text + n);
  std::memcpy(text + n, "|  ", 3);
  return n + 3;
}

// The plain byte loop, which the fast path must equal.
void PlainStep(RecordReader& reader, std::uint16_t& counter) {
  Output& out = StandardOutput();
  if ((counter & 7) == 0) {
    gLocation.statement = kLabelLineEnd;
    out.LineEnd();
    gLocation.statement = kLabel;
    WriteInt(counter, Signedness::Signed, 5);
    out.Write(" :");
    WriteInt(counter, Signedness::Signed, 4, 16);
    out.Write("|  ");
  }
  gLocation.statement = kTakeByte;
  unsigned char byte = reader.Current()[0];
  reader.Advance();
  gLocation.statement = kEntry;
  out.Put(' ');
  out.Put(ViewOf(byte));
  WriteInt(byte, Signedness::Unsigned, 3);
  out.Put(':');
  WriteInt(byte, Signedness::Unsigned, 2, 16);
  ++counter;
}

// Entries of all 256 byte values, made up front: they are few.
struct EntryTable {
  char text[256][kEntryWidth];
  EntryTable() {
    for (std::size_t byte = 0; byte < 256; ++byte) MakeEntry(byte, text[byte]);
  }
};

// One byte's entry, with its line's label in front when it opens a line.
inline char* FastEntry(char* p, unsigned char byte, std::uint16_t counter, const EntryTable& entries) {
  if ((counter & 7) == 0) {
    const auto& label = gLabels.Get(counter >> 3, MakeLabel);
    std::memcpy(p, label.text, kLabelWidth);
    p += label.length;
  }
  std::memcpy(p, entries.text[byte], kEntryWidth);
  return p + kEntryWidth;
}

// `count` bytes from memory: the current one, then rest[0 .. count - 1).
void FastBytes(const unsigned char* current, const unsigned char* rest, std::size_t count,
               std::uint16_t& counter) {
  static const EntryTable entries;
  constexpr std::size_t kLine = kLabelWidth + 8 * kEntryWidth;
  Output& out = StandardOutput();

  char* start = out.Reserve(kLine);
  out.Commit(static_cast<std::size_t>(FastEntry(start, *current, counter++, entries) - start));
  const unsigned char* end = rest + (count - 1);
  while (rest < end) {
    char* p = out.Reserve(kLine);
    start = p;
    if ((counter & 7) == 0 && end - rest >= 8) {
      // A whole line at once.
      p = FastEntry(p, rest[0], counter, entries);
      for (int i = 1; i < 8; ++i) {
        std::memcpy(p, entries.text[rest[i]], kEntryWidth);
        p += kEntryWidth;
      }
      rest += 8;
      counter = static_cast<std::uint16_t>(counter + 8);
    } else {
      p = FastEntry(p, *rest++, counter++, entries);
    }
    out.Commit(static_cast<std::size_t>(p - start));
  }
}

}  // namespace

ReportLocation& Location() { return gLocation; }

void UseFastPath(bool fast) { gFast = fast; }

int Run() {
  RecordReader reader(kPathNameLayer, 1);
  const DumpSteps steps{kBanner, kEmptyLine, kParameter, kPrompt, kReply, kOpen};
  OpenDumpInput(kPathNameLayer, "Byte File Dump program -- output in base 10 and base 16", 30, reader,
                gLocation.statement, steps);

  DumpRecords(reader, gFast, PlainStep, FastBytes);
  gLocation.statement = kClosing;
  Output& out = StandardOutput();
  out.LineEnd();
  out.LineEnd();
  return 0;
}

}  // namespace niblo
