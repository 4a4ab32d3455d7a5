#include "worve.h"

#include <cstdint>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "dump/fast_items.h"
#include "input/line_reader.h"
#include "input/record_reader.h"
#include "output/output.h"
#include "worve_text_fast.h"
#include "worve_text_plain.h"

namespace worve {
namespace {

// The plain item loop, which the fast path must equal.
void PlainStep(Output& out, RecordReader& reader, std::uint16_t& counter) {
  if ((counter & 7) == 0) {
    out.LineEnd();
    WriteLabel(out, counter);
  }
  const std::int16_t value = ValueOf(reader.Current());
  reader.Advance();
  WriteItem(out, value);
  ++counter;
}

}  // namespace

void ShowUsage(Output& out, const char* program, bool pathNames) {
  WriteDumpUsage(out, {program, "Dumps FILE as 16-bit little-endian integers.", pathNames, "worve"});
}

int Run(RunState& run, const FileLayer& layer) {
  Output& out = run.output;
  LineReader console(run.input, layer);
  console.OpenConsole();
  out.Write("Integer File Dump program -- output in base 10");
  out.LineEnd();
  out.LineEnd();

  BoundedString name(64);
  const bool asked = !NameFromTail(run.tail, name);
  RecordReader reader(run.input, layer, 2);
  const bool asData = NameComesAsData(run.host, asked);
  try {
    if (asked) {
      AskForName(out);
      ReadName(console, name);
    }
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
  out.LineEnd();
  out.LineEnd();
  return 0;
}

}  // namespace worve
