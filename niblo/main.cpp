#include "report/run_program.h"
#include "niblo.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, "niblo", niblo::Run, &niblo::Location());
}
