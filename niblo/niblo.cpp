#include "niblo.h"

#include <cstdint>
#include <string>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "dump/fast_items.h"
#include "input/line_reader.h"
#include "input/record_reader.h"
#include "niblo_text_fast.h"
#include "niblo_text_plain.h"
#include "output/output.h"
#include "report/name_read.h"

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
void PlainStep(RecordReader& reader, std::uint16_t& counter) {
  if ((counter & 7) == 0) {
    gLocation.statement = kLabelLineEnd;
    StandardOutput().LineEnd();
    gLocation.statement = kLabel;
    WriteLabel(counter);
  }
  gLocation.statement = kTakeByte;
  const unsigned char byte = reader.Current()[0];
  reader.Advance();
  gLocation.statement = kItem;
  WriteItem(byte);
  ++counter;
}

}  // namespace

ReportLocation& Location() { return gLocation; }

void ShowUsage() {
  WriteDumpUsage({"niblo", "Dumps FILE byte by byte in base 10 and 16.", true, "niblo"});
}

int Run(const FileLayer& layer) {
  Output& out = StandardOutput();
  LineReader console(layer);
  console.OpenConsole();
  gLocation.statement = kBanner;
  out.Write("Byte File Dump program -- output in base 10 and base 16");
  out.LineEnd();
  gLocation.statement = kEmptyLine;
  out.LineEnd();

  gLocation.statement = kParameter;
  BoundedString name(30);
  const bool asked = !NameFromTail(name);
  std::string doubt = asked ? "" : SplitWordAdvice(name, layer);
  RecordReader reader(layer, 1);
  {
    const FailureNote note = ReplyNote(asked);
    if (asked) {
      gLocation.statement = kPrompt;
      AskForName();
      gLocation.statement = kReply;
      if (ReadName(console, name)) doubt = CutReplyAdvice(name);
    }
    // Advice for data taken as a name holds over this.
    const FailureNote doubtNote(*note.Advice() ? "" : doubt.c_str());
    gLocation.statement = kOpen;
    reader.Open(name);
  }

  DumpRecords(reader, PlainStep, [](const unsigned char* current, const unsigned char* rest, std::size_t count,
                                    std::uint16_t& counter) {
    FastItems<FastText>::Run(FastText::Line, current, rest, count, counter);
  });
  gLocation.statement = kClosing;
  out.LineEnd();
  out.LineEnd();
  TellNameRead("niblo", name, doubt);
  return 0;
}

}  // namespace niblo
