// Which kernel level a run uses: what the processor reports, read here from
// /proc/cpuinfo, and what the developer switch forces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "forced/forced_setting.h"
#include "kernels/kernel_choice.h"
#include "kernels/kernels.h"

namespace {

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

bool Built(const std::string& name) {
  for (const KernelLevel& level : BuiltKernelLevels())
    if (name == level.kernels->name) return true;
  return false;
}

TEST(KernelLevels, PlainFirstAndOnEveryMachine) {
  ASSERT_FALSE(BuiltKernelLevels().empty());
  EXPECT_EQ(BuiltKernelLevels()[0].kernels, &PlainKernels());
  EXPECT_STREQ(PlainKernels().name, "plain");
  EXPECT_EQ(MachineKernelsNamed("plain"), &PlainKernels());
  EXPECT_EQ(MachineKernelsNamed("none such"), nullptr);
  EXPECT_EQ(MachineKernelsNamed(""), nullptr);
}

TEST(KernelLevels, TheMachineRunsWhatTheProcessorReports) {
#if defined(__x86_64__)
  EXPECT_TRUE(Built("sse2"));
  EXPECT_TRUE(Built("avx2"));
#else
  EXPECT_FALSE(Built("sse2"));
  EXPECT_FALSE(Built("avx2"));
  EXPECT_EQ(BuiltKernelLevels().size(), 1u) << "only the plain level off x86-64";
#endif
  const std::set<std::string> flags = CpuFlags();
  if (flags.empty()) GTEST_SKIP() << "no flags in /proc/cpuinfo";
  for (const KernelLevel& level : BuiltKernelLevels()) {
    const std::string name = level.kernels->name;
    bool reported = true;
    if (name == "sse2") reported = flags.count("sse2") == 1;
    if (name == "avx2") reported = flags.count("avx2") == 1 && flags.count("bmi1") == 1 && flags.count("popcnt") == 1;
    EXPECT_EQ(level.machineRuns(), reported) << name;
    EXPECT_EQ(MachineKernelsNamed(name), reported ? level.kernels : nullptr) << name;
  }
}

TEST(KernelLevels, TheMachinesKernelsAreItsWidest) {
  const Kernels* widest = nullptr;
  for (const KernelLevel& level : BuiltKernelLevels())
    if (level.machineRuns()) widest = level.kernels;
  EXPECT_EQ(&MachineKernels(), widest);
}

// The run's level is the one the switch forces, where the machine runs it,
// and else the machine's widest: CI runs the suite so at each level.
TEST(KernelLevels, TheForcedLevelIsInUse) {
  const std::string forced(ForcedSetting("level"));
  const Kernels* named = MachineKernelsNamed(forced);
  const Kernels& before = ActiveKernels();
  EXPECT_EQ(&before, named != nullptr ? named : &MachineKernels())
      << "forced \"" << forced << "\", using " << before.name;
  UseKernels(PlainKernels());
  EXPECT_EQ(&ActiveKernels(), &PlainKernels());
  UseKernels(before);
}

TEST(ForcedSetting, WordsBetweenBlanksOrCommas) {
  struct Case {
    const char* words;
    const char* key;
    const char* value;
  } cases[] = {
      {"level=plain", "level", "plain"},
      {"writer=never level=sse2", "level", "sse2"},
      {" ,level=avx2,writer=always, ", "writer", "always"},
      {"level=plain", "writer", ""},
      {"levels=plain xlevel=sse2 level", "level", ""},
      {"level=", "level", ""},
      {"", "level", ""},
      {"level=a=b", "level", "a=b"},
      {"level=plain level=sse2", "level", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(ForcedSettingIn(c.words, c.key), c.value) << '"' << c.words << "\", " << c.key;
}

}  // namespace
