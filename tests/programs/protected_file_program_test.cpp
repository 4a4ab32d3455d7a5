// A folder and a file the system will not let the user read: the report
// says "Protected file error" (1005) for both, and standard error which
// one, in the system's words.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "scratch_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TEST(ProtectedFile, StandardErrorSaysAFolderOrAPermission) {
  ScratchDir dir;
  dir.AddDirectory("SUB");
  for (const char* program : {"niblo", "worve"}) {
    SCOPED_TRACE(program);
    const ProgramResult r = RunBuiltProgram(program, {"SUB"}, "", dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("? Error: Protected file error in file SUB\r\n  Error Code 1005, Status  0005\r\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, FailureLine(program, "Protected file error in file SUB", 1005, kFolderDetail));
  }
#ifdef _WIN32
  GTEST_SKIP() << "a file the user may not read is not made here under Windows; the folder was checked";
#else
  // A file without read permission; root reads any, but not a write-only
  // file of /proc.
  std::string name = "\\proc\\sys\\vm\\compact_memory";
  if (geteuid() != 0) {
    dir.AddFile("SECRET.BIN", "x");
    ASSERT_EQ(chmod((dir.Path() + "/SECRET.BIN").c_str(), 0), 0);
    name = "SECRET.BIN";
  } else if (access("/proc/sys/vm/compact_memory", F_OK) != 0) {
    GTEST_SKIP() << "no file here that root may not read";
  }
  for (const char* program : {"niblo", "worve"}) {
    SCOPED_TRACE(program);
    const ProgramResult r = RunBuiltProgram(program, {name}, "", dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, FailureLine(program, "Protected file error in file " + name, 1005, ": Permission denied"));
  }
#endif
}

}  // namespace
