#include "input/file_layer.h"
#include "report/run_program.h"
#include "niblo.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, "niblo", [] { return niblo::Run(kPathNameLayer); }, &niblo::Location());
}
