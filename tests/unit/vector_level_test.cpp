// Which vector level the run-time kernels use: what the processor reports,
// read here from /proc/cpuinfo, and what the build forces.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "fake_host.h"
#include "input/vector_level.h"
#include "run/run_state.h"

namespace {

#if defined(__x86_64__) && defined(__SSE2__)
// The flags of the first processor in /proc/cpuinfo; empty where there is none.
std::set<std::string> CpuFlags() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(':') + 1));
    std::set<std::string> flags;
    for (std::string flag; words >> flag;) flags.insert(flag);
    return flags;
  }
  return {};
}
#endif

TEST(VectorLevel, MachineSupportsWhatTheProcessorReports) {
#if defined(__x86_64__) && defined(__SSE2__)
  const std::set<std::string> flags = CpuFlags();
  if (flags.empty()) GTEST_SKIP() << "no flags in /proc/cpuinfo";
  EXPECT_TRUE(MachineSupports(VectorLevel::kPlain));
  EXPECT_EQ(MachineSupports(VectorLevel::kSse2), flags.count("sse2") == 1);
  EXPECT_EQ(MachineSupports(VectorLevel::kAvx2),
            flags.count("avx2") == 1 && flags.count("bmi1") == 1 && flags.count("popcnt") == 1);
#else
  // Built without the vector kernels: the plain level alone.
  for (VectorLevel level : kVectorLevels) EXPECT_EQ(MachineSupports(level), level == VectorLevel::kPlain);
#endif
}

TEST(VectorLevel, TheMachinesLevelIsItsWidest) {
  VectorLevel widest = VectorLevel::kPlain;
  for (VectorLevel level : {VectorLevel::kSse2, VectorLevel::kAvx2})
    if (MachineSupports(level)) widest = level;
  EXPECT_EQ(MachineVectorLevel(), widest);
}

// A run uses the level the build asks for (BUILD_VECTOR_LEVEL), or the
// machine's widest where it asks for none or one the machine lacks.
TEST(VectorLevel, TheBuildsLevelIsInUse) {
  const std::string asked = BUILD_VECTOR_LEVEL;
  VectorLevel expected = MachineVectorLevel();
  for (VectorLevel level : kVectorLevels)
    if (asked == VectorLevelName(level) && MachineSupports(level)) expected = level;
  FakeHost host;
  RunState run(host, "");
  EXPECT_EQ(run.vectorLevel, expected) << "asked for " << asked << ", using " << VectorLevelName(run.vectorLevel);
}

// A run that asks for a level gets it where the machine has it, and the
// default where it lacks it; the next run asks afresh.
TEST(VectorLevel, ARunAsksForALevel) {
  FakeHost host;
  for (VectorLevel level : kVectorLevels) {
    RunState run(host, "", {.vectorLevel = level});
    if (MachineSupports(level)) EXPECT_EQ(run.vectorLevel, level);
    else EXPECT_EQ(run.vectorLevel, DefaultVectorLevel()) << VectorLevelName(level) << " on a machine without it";
  }
  RunState next(host, "");
  EXPECT_EQ(next.vectorLevel, DefaultVectorLevel());
}

}  // namespace
