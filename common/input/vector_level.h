#pragma once

// How wide the vector kernels that are picked at run time may go. The
// programs are built for the architecture's baseline; a wider level is used
// only where the processor reports it. The build can force a level for
// whole-suite runs (VECTOR_LEVEL); a run may ask for one of its own.
enum class VectorLevel {
  kPlain,  // no run-time kernel: the code built for the baseline alone
  kSse2,
  kAvx2,
};

inline constexpr VectorLevel kVectorLevels[] = {VectorLevel::kPlain, VectorLevel::kSse2, VectorLevel::kAvx2};

const char* VectorLevelName(VectorLevel level);
// Whether this build has the level's kernels and this processor can run them.
bool MachineSupports(VectorLevel level);
// The widest level the machine supports.
VectorLevel MachineVectorLevel();

// The level a run uses unless it asks for another: the one the build
// forces, if the machine supports it, or else the machine's widest.
VectorLevel DefaultVectorLevel();
