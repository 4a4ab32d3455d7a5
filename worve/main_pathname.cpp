/*
 * Starts the dump with kPathNameLayer; the true given to the help must agree with that layer.
 */
#include "report/run_program.h"
#include "worve.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv,
                    {"worve", [](RunState& run) { return worve::Run(run, kPathNameLayer); },
                     [](Output& out, const Host::Conventions& conventions) {
                       worve::ShowUsage(out, conventions, "worve", true);
                     }});
}
