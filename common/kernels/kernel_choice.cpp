#include "kernels/kernel_choice.h"

#include "forced/forced_setting.h"

const Kernels& DefaultKernels() {
  if (const Kernels* forced = MachineKernelsNamed(ForcedSetting("level"))) return *forced;
  return MachineKernels();
}
