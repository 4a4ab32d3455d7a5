#pragma once

// How wide the vector kernels that are picked at run time may go. The
// programs are built for the architecture's baseline; a wider level is used
// only where the processor reports it. The build can force a level for
// whole-suite runs (VECTOR_LEVEL); tests force one in process.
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

// The level in use: the one the build forces, if the machine supports it,
// or else the machine's widest; decided at the first call.
VectorLevel ActiveVectorLevel();
// For tests: use `level` from now on. A level the machine lacks is refused
// (false, nothing changed).
bool ForceVectorLevel(VectorLevel level);
