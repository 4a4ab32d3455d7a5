#include "worve.h"

#include <cstdint>
#include <string>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "dump/fast_items.h"
#include "input/line_reader.h"
#include "input/record_reader.h"
#include "kernels/kernel_choice.h"
#include "output/output.h"
#include "report/name_read.h"
#include "worve_text_fast.h"
#include "worve_text_plain.h"

namespace worve {
namespace {

// The plain item loop, which the fast path must equal.
void PlainStep(RecordReader& reader, std::uint16_t& counter) {
  if ((counter & 7) == 0) {
    StandardOutput().LineEnd();
    WriteLabel(counter);
  }
  const std::int16_t value = ValueOf(reader.Current());
  reader.Advance();
  WriteItem(value);
  ++counter;
}

}  // namespace

void ShowUsage(const char* program, bool pathNames) {
  WriteDumpUsage({program, "Dumps FILE as 16-bit little-endian integers.", pathNames, "worve"});
}

int Run(const FileLayer& layer) {
  Output& out = StandardOutput();
  LineReader console(layer);
  console.OpenConsole();
  out.Write("Integer File Dump program -- output in base 10");
  out.LineEnd();
  out.LineEnd();

  BoundedString name(64);
  const bool asked = !NameFromTail(name);
  std::string doubt = asked ? "" : SplitWordAdvice(name, layer);
  RecordReader reader(layer, 2);
  {
    const FailureNote note = ReplyNote(asked);
    if (asked) {
      AskForName();
      if (ReadName(console, name)) doubt = CutReplyAdvice(name);
    }
    // Advice for data taken as a name holds over this.
    const FailureNote doubtNote(*note.Advice() ? "" : doubt.c_str());
    reader.Open(name);
  }

  const FastItems<FastText>::Line line = ActiveKernels().wordLine;
  DumpRecords(reader, PlainStep, [line](const unsigned char* current, const unsigned char* rest, std::size_t count,
                                        std::uint16_t& counter) {
    FastItems<FastText>::Run(line, current, rest, count, counter);
  });
  out.LineEnd();
  out.LineEnd();
  TellNameRead(layer.takesPaths ? "worve" : "worve-shortname", name, doubt);
  return 0;
}

}  // namespace worve
