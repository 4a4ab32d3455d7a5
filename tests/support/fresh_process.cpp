/*
 * Runs the current test a second time in a child process and judges it there. The parent and the
 * child both enter InFreshProcess, and an environment variable holding the test's full name tells
 * the child to go on to the body.
 */
#include "fresh_process.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>

#include "program_runner.h"

namespace {

constexpr const char* kMarker = "DFU_FRESH_PROCESS_TEST";

std::string CurrentTestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// This test program's own file; under qemu-user the link names the emulated program.
std::string ThisProgram() {
#ifdef _WIN32
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A path that does not fit is cut and reported with the buffer's full size, so only a smaller
  // count is accepted.
  return n > 0 && n < sizeof path ? std::string(path, n) : "";
#else
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  // readlink adds no terminating zero, hence the explicit length.
  return std::string(path, static_cast<std::size_t>(n));
#endif
}

}  // namespace

bool InFreshProcess() {
  const std::string name = CurrentTestName();
  const char* marker = std::getenv(kMarker);
  if (marker != nullptr && name == marker) return true;

  ProgramRun run;
  run.program = ThisProgram();
  run.args = {"--gtest_filter=" + name};
  run.inputFrom = InputFrom::kDevNull;
  run.environment[kMarker] = name;
  run.timeoutSeconds = 120;
  EXPECT_FALSE(run.program.empty()) << "cannot tell this program's file";
  if (run.program.empty()) return false;
  const ProgramResult r = RunBuiltProgram(run);
  EXPECT_EQ(r.status, 0) << "the test in a process of its own:\n" << r.out << r.err;
  // A filter that matches no test can also end with status 0, so the summary must show that one
  // test passed.
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
  return false;
}
