#include "input/file_layer.h"
#include "report/run_program.h"
#include "spral.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, {"spral", [] { return spral::Run(kShortNameLayer); }, spral::WriteHelpBox});
}
