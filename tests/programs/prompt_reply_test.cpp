// The name typed or piped in reply to the prompt ends at a line feed, at
// CR LF, and (short names) at a carriage return; what follows it is left to
// CON byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

TEST(PromptReply, EndsAtALineFeedToo) {
  struct Case {
    std::string input;
    std::string dumped;  // the bytes the dump shows; empty: the reply is refused as a name
  };
  const Case cases[] = {
      {"DATA\n", "D1"},
      {"DATA\r\n", "D1"},
      {"DATA", "D1"},
      {"CON\nAB", "AB"},
      {"CON\r\nAB", "AB"},
      {"CON\n\r\nAB", "\r\nAB"},
      {"CON\nAB\nCD\n", "AB\nCD\n"},
      {"CON\rAB", ""},  // a lone CR ends a short name only
  };
  for (const char* program : {"niblo", "worve", "worve-shortname"}) {
    const std::string banner = program[0] == 'n' ? kNibloBanner : kWorveBanner;
    const bool shortNames = std::string(program) == "worve-shortname";
    for (const Case& c : cases) {
      const std::string dumped = c.dumped.empty() && shortNames ? "AB" : c.dumped;
      ScratchDir dir({{"DATA", "D1"}, {"WANTED", dumped}});
      const ProgramResult r = RunBuiltProgram(program, {}, c.input, dir.Path());
      const std::string what = std::string(program) + " < [" + c.input + "]";
      if (dumped.empty()) {
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_NE(r.out.find("? Error: File name error in file CON\rAB\r\n"), std::string::npos) << what;
        continue;
      }
      const ProgramResult wanted = RunBuiltProgram(program, {"WANTED"}, "", dir.Path());
      ASSERT_EQ(wanted.out.substr(0, banner.size()), banner);
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_EQ(r.out, banner + kPrompt + wanted.out.substr(banner.size())) << what;
      EXPECT_EQ(r.err, "") << what;
    }
  }
}

}  // namespace
