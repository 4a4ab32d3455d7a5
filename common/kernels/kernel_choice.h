#pragma once

#include "kernels/kernels.h"

// The kernels a run uses unless it is given others: the level that the
// developer switch forces ("level=NAME", if the machine runs it), or else
// the machine's widest. A run asks once, at its start, and hands the table
// to where it is used.
const Kernels& DefaultKernels();
