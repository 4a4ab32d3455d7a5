/*
 * Keeps the chosen table's address in a function-local static, which Decide fills on first use,
 * even when that use is UseKernels overwriting it.
 */
#include "kernels/kernel_choice.h"

#include "forced/forced_setting.h"

namespace {

const Kernels* Decide() {
  if (const Kernels* forced = MachineKernelsNamed(ForcedSetting("level"))) return forced;
  return &MachineKernels();
}

const Kernels*& Chosen() {
  static const Kernels* kernels = Decide();
  return kernels;
}

}  // namespace

const Kernels& ActiveKernels() { return *Chosen(); }

void UseKernels(const Kernels& kernels) { Chosen() = &kernels; }
