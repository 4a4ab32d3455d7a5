#include "command/command.h"
#include "report/run_program.h"
#include "spral.h"

int main(int argc, char** argv) {
  command::SetTail(command::TailFromArguments(argc, argv));
  return RunProgram("spral", [] { return spral::Run(kShortNameLayer); });
}
