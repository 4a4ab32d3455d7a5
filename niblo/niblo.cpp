/*
 * Dumps a file as text, eight bytes to a line, each line led by its offset. StartDump opens the
 * reader and tells its steps to NoteStep; DumpRecords then takes the records through the FastText
 * tables or through PlainStep, which must give the same text. NoteStep and PlainStep both store
 * statement numbers in the run's location, so a failure report can show the step reached.
 */
#include "niblo.h"

#include <cstdint>
#include <iterator>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "input/record_reader.h"
#include "niblo_text_fast.h"
#include "niblo_text_plain.h"
#include "report/name_read.h"
#include "report/unread_parameters.h"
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

constexpr ReportLocation kStart{"NIBLO", "NIBLO       ", 0};

// The table is indexed by DumpStep, so its order must follow that enum; the assertion checks the
// length alone.
void NoteStep(RunState& run, DumpStep step) {
  static constexpr Statement kStatements[] = {kBanner, kEmptyLine, kParameter, kPrompt, kReply, kOpen};
  static_assert(std::size(kStatements) == static_cast<std::size_t>(DumpStep::kOpen) + 1, "a statement each step");
  if (run.location) run.location->statement = kStatements[static_cast<std::size_t>(step)];
}

// The plain byte loop, which the fast path must equal; `statement` is the
// run's, or one nobody reads.
void PlainStep(int& statement, Output& out, RecordReader& reader, std::uint16_t& counter) {
  // The counter wraps from 65535 to 0, itself a multiple of 8, so lines stay eight bytes long in
  // files past 64K.
  if ((counter & 7) == 0) {
    statement = kLabelLineEnd;
    out.LineEnd();
    statement = kLabel;
    WriteLabel(out, counter);
  }
  statement = kTakeByte;
  // The byte is copied out before Advance, after which Current stands for the next record.
  const unsigned char byte = reader.Current()[0];
  reader.Advance();
  statement = kItem;
  WriteItem(out, byte);
  ++counter;
}

}  // namespace

const ReportLocation& Location() { return kStart; }

void ShowUsage(Output& out, const Host::Conventions& conventions) {
  WriteDumpUsage(out, conventions, {"niblo", "Dumps FILE byte by byte in base 10 and 16.", true, "niblo"});
}

int Run(RunState& run, const FileLayer& layer) {
  Output& out = run.output;
  RecordReader reader(run.input, layer, 1);
  const DumpName opened =
      StartDump(run, layer, {"Byte File Dump program -- output in base 10 and base 16", 30, NoteStep}, reader);

  // Gives the reference below a target when the run keeps no location, so that PlainStep can store
  // without a test.
  int untold = 0;
  int& statement = run.location ? run.location->statement : untold;
  DumpRecords<FastText>(out, reader, FastText::Line, [&statement](Output& o, RecordReader& r, std::uint16_t& counter) {
    PlainStep(statement, o, r, counter);
  });
  // The first line end finishes the last line of items, the second leaves a blank line.
  statement = kClosing;
  out.LineEnd();
  out.LineEnd();
  TellNameRead(run, opened.name, opened.doubt);
  TellUnreadParameters(run, {"dumps one file a run", "*.BIN", "", ".DMP"}, true);
  return 0;
}

}  // namespace niblo
