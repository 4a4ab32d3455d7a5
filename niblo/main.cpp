#include "input/file_layer.h"
#include "niblo.h"
#include "report/run_program.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, {"niblo", [] { return niblo::Run(kPathNameLayer); }, niblo::ShowUsage, &niblo::Location()});
}
