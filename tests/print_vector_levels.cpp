// Prints the vector levels this machine runs, one a line, for .ci/run.
#include <cstdio>

#include "input/vector_level.h"

int main() {
  for (VectorLevel level : kVectorLevels)
    if (MachineSupports(level)) std::printf("%s\n", VectorLevelName(level));
}
