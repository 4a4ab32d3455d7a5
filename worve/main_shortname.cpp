/*
 * Starts the same dump through kShortNameLayer; the false keeps the help in step with the layer
 * that reads the names.
 */
#include "report/run_program.h"
#include "worve.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv,
                    {"worve-shortname", [](RunState& run) { return worve::Run(run, kShortNameLayer); },
                     [](Output& out, const Host::Conventions& conventions) {
                       worve::ShowUsage(out, conventions, "worve-shortname", false);
                     }});
}
