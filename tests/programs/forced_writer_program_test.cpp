// A writer mode forced by the developer switch that the programs do not
// know is said on standard error, and changes nothing else.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace {

// Each program runs once with the switch set but empty, then once per case; output must match that
// first run byte for byte, and status must stay 0.
TEST(ForcedWriter, AnUnknownValueIsSaidOnStandardError) {
  struct Case {
    const char* words;
    // Null expects silence, as for an empty value after writer=. Case matters: never passes, Never
    // is reported.
    const char* unknown;  // the value said, or none
  } cases[] = {
      {"writer=always", nullptr},          {"writer=never", nullptr},
      {"level=plain", nullptr},            {"writer=", nullptr},
      {"writer=sometimes", "sometimes"},   {"level=plain,writer=Never", "Never"},
  };
  ScratchDir dir({{"DATA.BIN", "AB\r\n"}});
  for (const char* program : {"spral", "niblo", "worve", "worve-shortname"}) {
    ProgramRun run;
    run.program = program;
    run.args = {"DATA.BIN"};
    run.directory = dir.Path();
    run.environment = {{"DOSFILEUTILS_FORCE", ""}};
    const ProgramResult plain = RunBuiltProgram(run);
    // Every comparison below rests on this run, so a failure here ends the test.
    ASSERT_EQ(plain.status, 0) << program;
    ASSERT_EQ(plain.err, "") << program;
    for (const Case& c : cases) {
      run.environment = {{"DOSFILEUTILS_FORCE", c.words}};
      const ProgramResult r = RunBuiltProgram(run);
      const std::string shown = std::string(program) + " with " + c.words;
      EXPECT_EQ(r.out, plain.out) << shown;
      EXPECT_EQ(r.status, 0) << shown;
      // Only the value after writer= is quoted, not the whole setting: level=plain,writer=Never
      // gives "writer=Never is not known". The exact comparison also rules out a second message.
      const std::string said =
          c.unknown == nullptr
              ? ""
              : AsTheHostSays(std::string(program) + ": DOSFILEUTILS_FORCE: writer=" + c.unknown +
                              " is not known, so the output thread is chosen as usual: force writer=always or "
                              "writer=never\n");
      EXPECT_EQ(r.err, said) << shown;
    }
  }
}

}  // namespace
