// Which kernel level a run uses: what the processor reports, read here from
// /proc/cpuinfo, and what the developer switch forces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forced/forced_setting.h"
#include "fake_host.h"
#include "kernels/kernel_choice.h"
#include "run/run_state.h"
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

std::vector<std::string> Words(const char* text) {
  std::istringstream words(text);
  std::vector<std::string> list;
  for (std::string word; words >> word;) list.push_back(word);
  return list;
}

// /proc/cpuinfo's name for a feature as __builtin_cpu_supports names it.
std::string CpuinfoName(const std::string& feature) { return feature == "bmi" ? "bmi1" : feature; }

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
    for (const std::string& feature : Words(level.features))
      reported = reported && flags.count(CpuinfoName(feature)) == 1;
    EXPECT_EQ(level.machineRuns(), reported) << name << " needs \"" << level.features << '"';
    EXPECT_EQ(MachineKernelsNamed(name), reported ? level.kernels : nullptr) << name;
  }
}

// A level's file is built for what its processor check asks for, and for
// nothing it does not ask for: on x86-64 a -m flag for each feature.
TEST(KernelLevels, EachLevelIsBuiltForWhatItNeeds) {
  for (const KernelLevel& level : BuiltKernelLevels()) {
    const std::vector<std::string> flags = Words(level.flags);
    const std::vector<std::string> features = Words(level.features);
    for (const std::string& feature : features)
      EXPECT_EQ(std::count(flags.begin(), flags.end(), "-m" + feature), 1)
          << level.kernels->name << " needs " << feature << ", built with \"" << level.flags << '"';
    for (const std::string& flag : flags)
      EXPECT_TRUE(flag.rfind("-m", 0) == 0 &&
                  std::count(features.begin(), features.end(), flag.substr(2)) == 1)
          << level.kernels->name << " is built with " << flag << ", needs only \"" << level.features << '"';
  }
  EXPECT_STREQ(BuiltKernelLevels()[0].features, "") << "the plain level runs on every machine";
  EXPECT_STREQ(BuiltKernelLevels()[0].flags, "") << "the plain level is built for the baseline";
}

TEST(KernelLevels, TheMachinesKernelsAreItsWidest) {
  const Kernels* widest = nullptr;
  for (const KernelLevel& level : BuiltKernelLevels())
    if (level.machineRuns()) widest = level.kernels;
  EXPECT_EQ(&MachineKernels(), widest);
}

// A run's level is the one the switch forces, where the machine runs it,
// and else the machine's widest (CI runs the suite so at each level); a run
// given kernels has them, and the next run chooses afresh.
TEST(KernelLevels, TheForcedLevelIsInUse) {
  const std::string forced(ForcedSetting("level"));
  const Kernels* named = MachineKernelsNamed(forced);
  FakeHost host;
  const RunState chosen(host, "");
  EXPECT_EQ(&chosen.kernels, named != nullptr ? named : &MachineKernels())
      << "forced \"" << forced << "\", using " << chosen.kernels.name;
  {
    const RunState plain(host, "", {.kernels = &PlainKernels()});
    EXPECT_EQ(&plain.kernels, &PlainKernels());
  }
  const RunState next(host, "");
  EXPECT_EQ(&next.kernels, &chosen.kernels);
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
