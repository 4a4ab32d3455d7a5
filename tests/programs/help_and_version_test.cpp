// --help and --version as the only argument; a file of either name is still
// reachable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_banners.h"
#include "help_box.h"
#include "program_runner.h"

namespace {

const char* const kPrograms[] = {"spral", "worve", "worve-shortname", "niblo"};

TEST(HelpAndVersion, VersionLine) {
  for (const char* program : kPrograms) {
    ProgramResult r = RunBuiltProgram(program, {"--version"});
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.out, std::string(program) + " (dosfileutils) " DOSFILEUTILS_VERSION "\r\n");
    EXPECT_EQ(r.err, "") << program;
  }
}

// spral shows its help box (SpralProgram.HelpBox); the dumps a few lines of
// usage that name the program and end like all their output.
TEST(HelpAndVersion, DumpsShowTheirUsage) {
  for (const char* program : {"worve", "worve-shortname", "niblo"}) {
    ProgramResult r = RunBuiltProgram(program, {"--help"});
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.err, "") << program;
    const std::vector<std::string> lines = CrlfLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0], std::string("Usage: ") + program + " [FILE]");
    EXPECT_NE(r.out.find(std::string(program) + " CON < "), std::string::npos) << r.out;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
    EXPECT_EQ(r.out.find("Byte File Dump"), std::string::npos) << "no dump begun";
    EXPECT_EQ(r.out.find("Integer File Dump"), std::string::npos) << "no dump begun";
  }
}

// Only as the one argument: with another, each is a name as ever.
TEST(HelpAndVersion, FilesOfThoseNames) {
  ScratchDir dir({{"--help", "H"}, {"--version", "V"}, {"X", "X"}});
  const std::string nibloOfH = "\r\n    0 :0000|   H 72:48\r\n\r\n";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {"niblo", {".\\--help"}, "", kNibloBanner + nibloOfH},
      {"niblo", {"CON"}, "H", kNibloBanner + nibloOfH},
      {"worve", {".\\--version"}, "", kWorveBanner + "\r\n    0|  V    86  \r\n\r\n"},
      {"worve-shortname", {"CON"}, "V", kWorveBanner + "\r\n    0|  V    86  \r\n\r\n"},
      {"spral", {"CON"}, "H\r\n", "H\r\n"},
      {"niblo", {"X", "--help"}, "", kNibloBanner + "\r\n    0 :0000|   X 88:58\r\n\r\n"},
      {"niblo", {"--help", "X"}, "", kNibloBanner + nibloOfH},
  };
  for (const Case& c : cases) {
    std::string what = c.program;
    for (const std::string& a : c.args) what += " " + a;
    ProgramResult r = RunBuiltProgram(c.program, c.args, c.input, dir.Path());
    EXPECT_EQ(r.out, c.out) << what;
  }
}

}  // namespace
