// At a terminal, a name in the failure report is shown as standard error
// shows it, so that none can set the window's title or clear the screen;
// into a file or a pipe the report keeps the name's bytes.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace {

const std::string kSteering = "X\x1b]2;PWNED\x07\x1b[2J";
const std::string kShown = "X\\x1B]2;PWNED\\x07\\x1B[2J";

TEST(TerminalReport, ANameCannotSteerTheTerminal) {
  ScratchDir dir;
  for (const char* program : {"niblo", "worve", "worve-shortname", "spral"}) {
    for (bool typed : {false, true}) {
      if (typed && std::string(program) == "spral") continue;  // spral asks for no name
      ProgramRun run;
      run.program = program;
      run.directory = dir.Path();
      run.inputFrom = InputFrom::kTerminal;
      run.outputTo = OutputTo::kTerminal;
      if (typed) run.input = kSteering + "\n";
      else run.args = {kSteering};
      const ProgramResult r = RunBuiltProgram(run);
      const std::string what = std::string(program) + (typed ? ", typed at the prompt" : ", on the command line");
      EXPECT_FALSE(r.timedOut) << what;
      EXPECT_EQ(r.status, 1) << what;
#ifdef _WIN32
      // The console's line editing takes an Escape typed for its own (it
      // clears what was typed): the program gets the rest.
      const std::string shown = typed ? "X]2;PWNED\\x07[2J" : kShown;
#else
      const std::string shown = kShown;
#endif
      EXPECT_NE(r.echo.find("? Error: File name error in file " + shown), std::string::npos) << what << ": " << r.echo;
      // Neither the title's sequence nor the screen's clearing reached it.
      EXPECT_EQ(r.echo.find("\x1b]"), std::string::npos) << what;
      EXPECT_EQ(r.echo.find("\x1b[2J"), std::string::npos) << what;
      EXPECT_EQ(r.echo.find('\x07'), std::string::npos) << what;
    }
  }
  // Into a pipe, the bytes as they are.
  const ProgramResult piped = RunBuiltProgram("spral", {kSteering}, "", dir.Path());
  EXPECT_EQ(piped.out, FailureReport("File name error in file " + kSteering, 1007));
}

}  // namespace
