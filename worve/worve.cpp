/*
 * Dumps a file's two-byte records as signed decimals, eight to a line. Run opens the name through
 * the given layer, then hands DumpRecords both the table texts and PlainStep, which must give the
 * same output. What it has to say about the name and unread parameters comes after the dump.
 */
#include "worve.h"

#include <cstdint>

#include "dump/dump_loop.h"
#include "dump/dump_start.h"
#include "dump/dump_usage.h"
#include "input/record_reader.h"
#include "output/output.h"
#include "report/name_read.h"
#include "report/unread_parameters.h"
#include "worve_text_fast.h"
#include "worve_text_plain.h"

namespace worve {
namespace {

// The plain item loop, which the fast path must equal.
void PlainStep(Output& out, RecordReader& reader, std::uint16_t& counter) {
  // A line starts at each multiple of 8. The counter wraps from 65535 to 0, itself a multiple, so
  // lines stay eight items long.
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

void ShowUsage(Output& out, const Host::Conventions& conventions, const char* program, bool pathNames) {
  WriteDumpUsage(out, conventions, {program, "Dumps FILE as 16-bit little-endian integers.", pathNames, "worve"});
}

int Run(RunState& run, const FileLayer& layer) {
  Output& out = run.output;
  RecordReader reader(run.input, layer, 2);
  const DumpName opened = StartDump(run, layer, {"Integer File Dump program -- output in base 10", 64}, reader);

  DumpRecords<FastText>(out, reader, run.kernels.wordLine, PlainStep);
  out.LineEnd();
  out.LineEnd();
  TellNameRead(run, opened.name, opened.doubt);
  TellUnreadParameters(run, {"dumps one file a run", "*.BIN", "", ".DMP"}, true);
  return 0;
}

}  // namespace worve
