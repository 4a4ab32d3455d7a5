#include "command/command.h"
#include "report/run_program.h"
#include "niblo.h"

int main(int argc, char** argv) {
  command::SetTail(command::TailFromArguments(argc, argv));
  return RunProgram("niblo", [] { return niblo::Run(kPathNameLayer); }, &niblo::Location());
}
