/*
 * Settles which vector level a run starts with. A build macro may force one; MachineSupports joins
 * what was compiled in with what the processor reports, and DefaultVectorLevel falls back to the
 * widest supported level when the forced one cannot run.
 */
#include "input/vector_level.h"

namespace {

#if defined(VECTOR_LEVEL_PLAIN)
constexpr VectorLevel kBuildLevel = VectorLevel::kPlain;
constexpr bool kBuildForces = true;
#elif defined(VECTOR_LEVEL_SSE2)
constexpr VectorLevel kBuildLevel = VectorLevel::kSse2;
constexpr bool kBuildForces = true;
#elif defined(VECTOR_LEVEL_AVX2)
constexpr VectorLevel kBuildLevel = VectorLevel::kAvx2;
constexpr bool kBuildForces = true;
#else
// Not a choice: with kBuildForces false, DefaultVectorLevel does not use this value.
constexpr VectorLevel kBuildLevel = VectorLevel::kPlain;
constexpr bool kBuildForces = false;
#endif

}  // namespace

const char* VectorLevelName(VectorLevel level) {
  switch (level) {
    case VectorLevel::kPlain: return "plain";
    case VectorLevel::kSse2: return "sse2";
    case VectorLevel::kAvx2: return "avx2";
  }
  return "?";
}

bool MachineSupports(VectorLevel level) {
  switch (level) {
    case VectorLevel::kPlain:
      return true;
    case VectorLevel::kSse2:
      // The baseline of x86-64; a build without it has no vector kernels.
#if defined(__x86_64__) && defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case VectorLevel::kAvx2:
#if defined(__x86_64__) && defined(__SSE2__) && defined(HAVE_AVX2_KERNELS)
      __builtin_cpu_init();
      // All three features are required; a processor with AVX2 but no popcnt does not get this
      // level.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
             __builtin_cpu_supports("popcnt");
#else
      return false;
#endif
  }
  return false;
}

VectorLevel MachineVectorLevel() {
  VectorLevel best = VectorLevel::kPlain;
  // Relies on kVectorLevels running from narrow to wide, as the last supported one wins.
  for (VectorLevel level : kVectorLevels)
    if (MachineSupports(level)) best = level;
  return best;
}

VectorLevel DefaultVectorLevel() {
  // A build that forces AVX2 gets kSse2 on an x86-64 processor without it.
  if (kBuildForces && MachineSupports(kBuildLevel)) return kBuildLevel;
  return MachineVectorLevel();
}
