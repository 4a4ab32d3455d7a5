#include "dump/dump_start.h"

#include <cstdint>

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"
#include "output/output_target.h"

bool NameFromTail(BoundedString& name) {
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  return command::NextParam(isSwitch, isNumber, letter, static_cast<std::int16_t>(name.Capacity()), name, value);
}

void AskForName() { StandardOutput().Write("Enter input file name: "); }

void ReadName(LineReader& console, BoundedString& name) {
  // The reply would be read from where the banner and the prompt go: they
  // would be read back, or written over the reply.
  if (ReadsStandardOutput(kStandardInput)) FailConsoleIsOutput();
  console.ReadLine(name, name.Capacity());
  console.SkipLine();
}

FailureNote ReplyNote(bool asked) {
  Host& host = CurrentHost();
  // A closed standard input gives no name at all: nothing came as data.
  if (asked && !host.IsTerminal(kStandardInput) && host.TypeOf(kStandardInput) != Host::FileType::Missing)
    return FailureNote("to dump standard input, name CON");
  return FailureNote("");
}
