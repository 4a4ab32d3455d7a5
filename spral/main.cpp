/*
 * Hands the shared program runner spral's name, its run and its help box.
 */
#include "input/file_layer.h"
#include "report/run_program.h"
#include "spral.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, {"spral", [](RunState& run) { return spral::Run(run, kShortNameLayer); }, spral::WriteHelpBox,
                                nullptr, true});
}
