#include "dump/dump_start.h"

#include <cstdint>

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"

bool NameFromTail(command::Tail& tail, BoundedString& name) {
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  return tail.NextParam(isSwitch, isNumber, letter, static_cast<std::int16_t>(name.Capacity()), name, value);
}

void AskForName(Output& out) { out.Write("Enter input file name: "); }

void ReadName(LineReader& console, BoundedString& name) {
  console.ReadLine(name, name.Capacity());
  console.SkipLine();
}

bool NameComesAsData(Host& host, bool asked) {
  // A closed standard input gives no name at all: nothing came as data.
  return asked && !host.IsTerminal(kStandardInput) && host.TypeOf(kStandardInput) != Host::FileType::Missing;
}

void AddReplyAdvice(Failure& failure) {
  switch (failure.route) {
    case FailureRoute::Report: failure.advice = "to dump standard input, name CON"; [[fallthrough]];
    case FailureRoute::ErrorLineOnly: failure.dataInMessage = true; break;
    default: break;  // standard output failed: nothing about the name to tell
  }
}
