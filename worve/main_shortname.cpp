#include "command/command.h"
#include "report/run_program.h"
#include "worve.h"

int main(int argc, char** argv) {
  command::SetTail(command::TailFromArguments(argc, argv));
  return RunProgram("worve-shortname", [] { return worve::Run(kShortNameLayer); });
}
