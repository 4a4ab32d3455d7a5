// Names outside ASCII as Windows hands them over: the command line in the
// ANSI code page (1252 here), the console in its own (437), the screen a
// pseudo console shows in UTF-8. And the names Windows takes its own way:
// the superscript port names, a drive that is not there.
#include <gtest/gtest.h>

#include <string>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

const std::string kGiven = "caf\xe8";        // e-grave in 1252, as the command line holds it
const std::string kOnScreen = "caf\xc3\xa8";  // the same as the pseudo console shows it

TEST(WindowsNamesPrograms, AGivenNameKeepsItsBytesInAPipe) {
  if (!kWindows) GTEST_SKIP() << "the code pages of names are Windows'";
  ScratchDir dir({{kGiven + ".bin", "A"}});
  const ProgramResult found = RunBuiltProgram("niblo", {kGiven + ".bin"}, "", dir.Path());
  EXPECT_EQ(found.status, 0) << found.out;
  EXPECT_EQ(found.out, kNibloBanner + "\r\n    0 :0000|   A 65:41\r\n\r\n");

  const ProgramResult missing = RunBuiltProgram("niblo", {kGiven + ".xyz"}, "", dir.Path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("File not found error in file " + kGiven + ".xyz"), std::string::npos) << missing.out;
  // A letter of the code page is shown as it is, not as \xE8.
  EXPECT_NE(missing.err.find("in file " + kGiven + ".xyz (error code 1002)"), std::string::npos) << missing.err;
}

TEST(WindowsNamesPrograms, TheConsoleShowsAndOpensTheNameAsTyped) {
  if (!kWindows) GTEST_SKIP() << "the code pages of names are Windows'";
  ScratchDir dir({{kGiven + ".bin", "A"}});
  ProgramRun run;
  run.program = "niblo";
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kTerminal;
  run.outputTo = OutputTo::kTerminal;
  run.timeoutSeconds = 20;

  run.args = {kGiven + ".xyz"};
  const ProgramResult given = RunBuiltProgram(run);
  EXPECT_FALSE(given.timedOut);
  EXPECT_EQ(given.status, 1);
  EXPECT_NE(given.echo.find("File not found error in file " + kOnScreen + ".xyz"), std::string::npos) << given.echo;

  // A character the console's code page lacks is no look-alike (COM1).
  run.args = {"xCOM\xb9"};
  const ProgramResult lacking = RunBuiltProgram(run);
  EXPECT_NE(lacking.echo.find("File not found error in file xCOM\\xB9"), std::string::npos) << lacking.echo;

  run.args = {};
  run.input = kOnScreen + ".bin\n";
  const ProgramResult typed = RunBuiltProgram(run);
  EXPECT_FALSE(typed.timedOut);
  EXPECT_EQ(typed.status, 0) << typed.echo;
  EXPECT_NE(typed.echo.find("A 65:41"), std::string::npos) << typed.echo;

  run.input = kOnScreen + ".xyz\n";
  const ProgramResult typedMissing = RunBuiltProgram(run);
  EXPECT_EQ(typedMissing.status, 1);
  EXPECT_NE(typedMissing.echo.find("File not found error in file " + kOnScreen + ".xyz"), std::string::npos)
      << typedMissing.echo;
}

// Never opened, so never a wait on a port: refused as COM1 is, with an
// extension, trailing dots or blanks before the dot.
TEST(WindowsNamesPrograms, SuperscriptPortNamesAreDevices) {
  if (!kWindows) GTEST_SKIP() << "COM1 and the rest are devices on Windows only";
  ScratchDir dir({});
  struct Case {
    const char* program;
    std::string name;
  };
  const Case cases[] = {
      {"niblo", "COM\xb9"},     {"niblo", "lpt\xb2.TXT"}, {"worve", "C:\\COM\xb3.."},
      {"spral", "LPT\xb9"},     {"worve-shortname", "com\xb2.BIN"},
      // Blanks before the dot, as Windows drops them (quoted by the runner).
      {"niblo", "C:\\DATA\\COM\xb9 .BIN"}, {"spral", "LPT\xb2 .TXT"}, {"worve", "AUX  .X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.name);
    ProgramRun run;
    run.program = c.program;
    run.args = {c.name};
    run.directory = dir.Path();
    run.timeoutSeconds = 10;
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Device name error in file " + c.name), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Error Code 1001"), std::string::npos) << r.out;
  }
}

// Both file layers give the code Windows gives (a missing path, 3).
TEST(WindowsNamesPrograms, AMissingDriveIsOneCode) {
  if (!kWindows) GTEST_SKIP() << "drive letters are Windows'";
  ScratchDir dir({});
  const struct {
    const char* program;
    const char* name;
  } cases[] = {
      {"niblo", "Q:X.BIN"}, {"niblo", "q:\\X.BIN"}, {"worve", "Q:\\SUB\\X.BIN"},
      {"spral", "Q:X.TXT"}, {"worve-shortname", "q:X.BIN"},  // short names have no folder
  };
  for (const auto& [program, name] : cases) {
    SCOPED_TRACE(std::string(program) + " " + name);
    const ProgramResult r = RunBuiltProgram(program, {name}, "", dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Error Code 1003, Status  0003"), std::string::npos) << r.out;
  }
}

// The advice for a path past niblo's 30 characters works as printed.
TEST(WindowsNamesPrograms, ALongPathIsDumpedAsAdvised) {
  if (!kWindows) GTEST_SKIP() << "the cmd.exe advice is Windows'";
  ScratchDir dir({{"a-file-with-a-rather-long-name.BIN", "A"}});
  const std::string path = dir.Path() + "\\a-file-with-a-rather-long-name.BIN";
  const ProgramResult refused = RunBuiltProgram("niblo", {path}, "", dir.Path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("use niblo CON < \"" + path + "\""), std::string::npos) << refused.err;
  // niblo CON < "PATH": cmd.exe opens the file as standard input.
  ProgramRun advised;
  advised.program = "niblo";
  advised.args = {"CON"};
  advised.directory = dir.Path();
  advised.inputFrom = InputFrom::kPath;
  advised.inputPath = path;
  const ProgramResult dumped = RunBuiltProgram(advised);
  EXPECT_EQ(dumped.status, 0);
  EXPECT_EQ(dumped.out, kNibloBanner + "\r\n    0 :0000|   A 65:41\r\n\r\n");
}

}  // namespace
