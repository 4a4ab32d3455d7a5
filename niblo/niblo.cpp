#include "niblo.h"

#include <cstdint>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "dump/fast_items.h"
#include "input/line_reader.h"
#include "input/record_reader.h"
#include "niblo_text_fast.h"
#include "niblo_text_plain.h"
#include "output/output.h"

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
  kItem = 63,
  kClosing = 67,
};

ReportLocation gLocation{"NIBLO", "NIBLO       ", 0};

// The plain byte loop, which the fast path must equal.
void PlainStep(Output& out, RecordReader& reader, std::uint16_t& counter) {
  if ((counter & 7) == 0) {
    gLocation.statement = kLabelLineEnd;
    out.LineEnd();
    gLocation.statement = kLabel;
    WriteLabel(out, counter);
  }
  gLocation.statement = kTakeByte;
  const unsigned char byte = reader.Current()[0];
  reader.Advance();
  gLocation.statement = kItem;
  WriteItem(out, byte);
  ++counter;
}

}  // namespace

ReportLocation& Location() { return gLocation; }

void ShowUsage(Output& out) {
  WriteDumpUsage(out, {"niblo", "Dumps FILE byte by byte in base 10 and 16.", true, "niblo"});
}

int Run(RunState& run, const FileLayer& layer) {
  Output& out = run.output;
  LineReader console(run.input, layer);
  console.OpenConsole();
  gLocation.statement = kBanner;
  out.Write("Byte File Dump program -- output in base 10 and base 16");
  out.LineEnd();
  gLocation.statement = kEmptyLine;
  out.LineEnd();

  gLocation.statement = kParameter;
  BoundedString name(30);
  const bool asked = !NameFromTail(run.tail, name);
  RecordReader reader(run.input, layer, 1);
  const bool asData = NameComesAsData(run.host, asked);
  try {
    if (asked) {
      gLocation.statement = kPrompt;
      AskForName(out);
      gLocation.statement = kReply;
      ReadName(console, name);
    }
    gLocation.statement = kOpen;
    reader.Open(name);
  } catch (Failure& failure) {
    if (asData) AddReplyAdvice(failure);
    throw;
  }

  DumpRecords(
      reader, run.fastPaths, [&out](RecordReader& r, std::uint16_t& counter) { PlainStep(out, r, counter); },
      [&out](const unsigned char* current, const unsigned char* rest, std::size_t count, std::uint16_t& counter) {
        FastItems<FastText>::Run(out, current, rest, count, counter);
      });
  gLocation.statement = kClosing;
  out.LineEnd();
  out.LineEnd();
  return 0;
}

}  // namespace niblo
