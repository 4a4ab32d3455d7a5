#include <string_view>

#include "kernels/kernels.h"
#include "kernel_level_rows.h"

// Each level's table is in a file of its own, level_<name>.cpp; the rows of
// the levels this build has, with what each needs of the processor and the
// flags that build it, come from kernel_level() (cmake/KernelLevels.cmake).
#define KERNEL_LEVEL_ROW(table, features, flags, check) extern const Kernels table;
KERNEL_LEVEL_ROWS
#undef KERNEL_LEVEL_ROW

namespace {

// Asked here, in code built for the baseline: a level's own file may hold
// instructions this processor lacks.
#define PROCESSOR_HAS(feature) (__builtin_cpu_init(), __builtin_cpu_supports(feature))

// One row a level, narrowest first.
#define KERNEL_LEVEL_ROW(table, features, flags, check) {&table, features, flags, []() -> bool { return check; }},
const KernelLevel kLevels[] = {KERNEL_LEVEL_ROWS};
#undef KERNEL_LEVEL_ROW

}  // namespace

std::span<const KernelLevel> BuiltKernelLevels() { return kLevels; }

const Kernels* MachineKernelsNamed(std::string_view name) {
  for (const KernelLevel& level : kLevels)
    if (name == level.kernels->name && level.machineRuns()) return level.kernels;
  return nullptr;
}

const Kernels& MachineKernels() {
  const Kernels* widest = &kPlainKernels;
  for (const KernelLevel& level : kLevels)
    if (level.machineRuns()) widest = level.kernels;
  return *widest;
}

const Kernels& PlainKernels() { return kPlainKernels; }
