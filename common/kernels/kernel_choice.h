#pragma once

#include "kernels/kernels.h"

// The kernels a run uses: the level that the developer switch forces
// ("level=NAME", if the machine runs it), or else the machine's widest.
// Decided at the first call; a program asks once, at its start, and hands
// the table to where it is used.
const Kernels& ActiveKernels();
// For tests: use `kernels` from now on.
void UseKernels(const Kernels& kernels);
