/*
 * Hands the shared program runner niblo's name, its run over path names, its usage text and its
 * start location.
 */
#include "input/file_layer.h"
#include "niblo.h"
#include "report/run_program.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, {"niblo", [](RunState& run) { return niblo::Run(run, kPathNameLayer); }, niblo::ShowUsage,
                                &niblo::Location()});
}
