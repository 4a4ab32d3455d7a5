#include "report/run_program.h"
#include "spral.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, "spral", spral::Run);
}
