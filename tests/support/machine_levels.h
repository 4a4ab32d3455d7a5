#pragma once

#include <vector>

#include "kernels/kernels.h"

// The kernel levels this machine runs, the plain one first.
inline std::vector<const Kernels*> MachineLevels() {
  std::vector<const Kernels*> levels;
  for (const KernelLevel& level : BuiltKernelLevels())
    if (level.machineRuns()) levels.push_back(level.kernels);
  return levels;
}
