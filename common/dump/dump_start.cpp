#include "dump/dump_start.h"

#include <cstdint>

#include "failure/failure.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "output/output.h"
#include "output/output_target.h"
#include "text/bounded_string.h"

namespace {

bool NameFromTail(command::Tail& tail, BoundedString& name) {
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  return tail.NextParam(isSwitch, isNumber, letter, static_cast<std::int16_t>(name.Capacity()), name, value);
}

bool NameComesAsData(const Host::FileFacts& standardInput, bool asked) {
  // A closed standard input gives no name at all: nothing came as data.
  return asked && !standardInput.terminal && standardInput.type != Host::FileType::Missing;
}

void AddReplyAdvice(Failure& failure) {
  // Only to the report: where standard output failed or is the input, the
  // name is not what went wrong.
  if (failure.route == FailureRoute::Report) failure.advice = "to dump standard input, name CON";
}

}  // namespace

void StartDump(RunState& run, const FileLayer& layer, const DumpStart& start, RecordReader& reader) {
  auto at = [&start](DumpStep step) {
    if (start.at) start.at(step);
  };
  Output& out = run.output;
  LineReader console(run.input, layer);
  console.OpenConsole();
  at(DumpStep::kBanner);
  out.Write(start.banner);
  out.LineEnd();
  at(DumpStep::kEmptyLine);
  out.LineEnd();

  at(DumpStep::kParameter);
  BoundedString name(start.nameCapacity);
  const bool asked = !NameFromTail(run.tail, name);
  const bool asData = NameComesAsData(run.input.StandardInput().Facts(), asked);
  try {
    if (asked) {
      at(DumpStep::kPrompt);
      out.Write("Enter input file name: ");
      at(DumpStep::kReply);
      if (ReadsStandardOutput(run.output.Facts(), run.input.StandardInput().Facts())) FailConsoleIsOutput();
      console.ReadLine(name, name.Capacity());
      console.SkipLine();
    }
    at(DumpStep::kOpen);
    reader.Open(name);
  } catch (Failure& failure) {
    if (asData) AddReplyAdvice(failure);
    throw;
  }
}
