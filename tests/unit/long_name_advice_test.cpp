// At cmd.exe most paths pass a dump's name capacity: the refusal says how
// to dump that very path through CON, quoted as cmd.exe takes it. The
// Linux shell keeps its generic advice.
#include <gtest/gtest.h>

#include <string>

#include "fake_host.h"
#include "in_process.h"
#include "program_bodies.h"

namespace {

TEST(LongNameAdvice, CmdExeIsToldToDumpThePathThroughCon) {
  const std::string path = "C:\\a\\long\\path\\to\\the\\DATA\\FILE.BIN";  // 35 characters
  struct Case {
    const char* what;
    std::string tail;
    bool windows;
    std::string advice;  // the end of the line on standard error
  };
  const Case cases[] = {
      {"cmd.exe", " " + path, true, "a name has at most 30 characters here: use test CON < \"" + path + "\"\r\n"},
      {"cmd.exe, quoted", " \"" + path + "\"", true,
       "a name has at most 30 characters here: use test CON < \"" + path + "\"\r\n"},
      // A switch's text is no path to hand on.
      {"a switch", " /" + path, true, "for a longer name use CON < path\r\n"},
      {"a Linux shell", " " + path, false, "for a longer name use CON < path\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    if (c.windows) host.conventions = CmdExeConventions();
    host.SeparateStandardError();
    const RunResult result = RunInProcess(host, c.tail, NibloRun, &niblo::Location());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Error Code 2151"), std::string::npos) << result.out;
    ASSERT_GE(result.err.size(), c.advice.size()) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - c.advice.size()), c.advice) << result.err;
  }
}

}  // namespace
