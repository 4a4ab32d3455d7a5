#include "report/run_program.h"
#include "worve.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv,
                    {"worve-shortname", [] { return worve::Run(kShortNameLayer); },
                     [] { worve::ShowUsage("worve-shortname", false); }});
}
