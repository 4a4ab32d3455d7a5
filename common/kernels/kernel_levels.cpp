#include <string_view>

#include "kernels/kernels.h"

// Each level's table, in a file of its own that the build adds with
// kernel_level() (cmake/KernelLevels.cmake), which also defines KERNELS_<NAME>.
extern const Kernels kPlainKernels;
#if defined(KERNELS_SSE2)
extern const Kernels kSse2Kernels;
#endif
#if defined(KERNELS_AVX2)
extern const Kernels kAvx2Kernels;
#endif
#if defined(KERNELS_SIMD128)
extern const Kernels kSimd128Kernels;
#endif

namespace {

// Asked here, in code built for the baseline: a level's own file may hold
// instructions this processor lacks.
#define PROCESSOR_HAS(feature) (__builtin_cpu_init(), __builtin_cpu_supports(feature))

// One row a level, narrowest first.
const KernelLevel kLevels[] = {
    {&kPlainKernels, [] { return true; }},
#if defined(KERNELS_SSE2)
    {&kSse2Kernels, []() -> bool { return PROCESSOR_HAS("sse2"); }},
#endif
#if defined(KERNELS_AVX2)
    {&kAvx2Kernels, []() -> bool { return PROCESSOR_HAS("avx2") && PROCESSOR_HAS("bmi") && PROCESSOR_HAS("popcnt"); }},
#endif
#if defined(KERNELS_SIMD128)
    // The engine that loaded the module has it.
    {&kSimd128Kernels, [] { return true; }},
#endif
};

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
