// Prints the kernel levels this machine runs, narrowest first, one a line,
// for CI's runs at each level.
#include <cstdio>

#include "kernels/kernels.h"

int main() {
  for (const KernelLevel& level : BuiltKernelLevels())
    if (level.machineRuns()) std::printf("%s\n", level.kernels->name);
}
