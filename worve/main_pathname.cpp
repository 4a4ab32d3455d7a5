#include "report/run_program.h"
#include "worve.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv,
                    {"worve", [] { return worve::Run(kPathNameLayer); }, [] { worve::ShowUsage("worve", true); }});
}
