// Which vector level the run-time kernels use: what the processor reports,
// read here from /proc/cpuinfo, and what the build forces.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "input/vector_level.h"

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

// The level in use is the one the build asks for (BUILD_VECTOR_LEVEL), or
// the machine's widest where it asks for none or one the machine lacks.
TEST(VectorLevel, TheBuildsLevelIsInUse) {
  const std::string asked = BUILD_VECTOR_LEVEL;
  VectorLevel expected = MachineVectorLevel();
  for (VectorLevel level : kVectorLevels)
    if (asked == VectorLevelName(level) && MachineSupports(level)) expected = level;
  EXPECT_EQ(ActiveVectorLevel(), expected) << "asked for " << asked << ", using " << VectorLevelName(ActiveVectorLevel());
}

TEST(VectorLevel, ForcingALevel) {
  const VectorLevel before = ActiveVectorLevel();
  for (VectorLevel level : kVectorLevels) {
    if (MachineSupports(level)) {
      EXPECT_TRUE(ForceVectorLevel(level));
      EXPECT_EQ(ActiveVectorLevel(), level);
    } else {
      EXPECT_FALSE(ForceVectorLevel(level)) << VectorLevelName(level) << " forced on a machine without it";
      EXPECT_NE(ActiveVectorLevel(), level);
    }
  }
  ASSERT_TRUE(ForceVectorLevel(before));
}

}  // namespace
