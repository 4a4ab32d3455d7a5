// Names in a single-byte code page, as Windows gives them: the rules that
// judge them (what standard error shows, which names are ports) read the
// code page's characters from the host, and a name typed at the console
// is opened and shown as the same name given on the command line.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fake_host.h"
#include "host/host.h"
#include "in_process.h"
#include "program_bodies.h"
#include "report/error_line.h"

namespace {

// Bytes 128 to 255 of a code page like 1252, with a few bytes that others
// hold: 0x81 is no character, 0x85 an ellipsis, 0x8D the C1 control RI (as
// Latin-1 has it), 0x9B a single angle quote, 0xFD a left-to-right mark (as
// 1256 has it), and the superscript digits where 1252 puts them.
const char32_t* TestCodePage() {
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> t{};
    for (int byte = 0xA0; byte <= 0xFF; ++byte) t[byte - 0x80] = static_cast<char32_t>(byte);
    t[0x85 - 0x80] = 0x2026;
    t[0x8D - 0x80] = 0x8D;
    t[0x9B - 0x80] = 0x203A;
    t[0xFD - 0x80] = 0x200E;
    return t;
  }();
  return table.data();
}

Host::Conventions WindowsConventions() {
  Host::Conventions c = CmdExeConventions();
  c.highByteCharacters = TestCodePage();
  return c;
}

TEST(CodePageNames, StandardErrorJudgesBytesByTheCodePage) {
  struct Case {
    const char* what;
    std::string text, shown;
  };
  const Case cases[] = {
      {"a letter", "caf\xe8.bin", "caf\xe8.bin"},
      {"a sign past C1's place", "\x85\x9b", "\x85\x9b"},
      {"no character", "\x81", "\\x81"},
      {"a C1 control", "\x8d", "\\x8D"},
      {"a bidi control", "a\xfdz", "a\\xFDz"},
      {"C0 still", "a\x1b[2J", "a\\x1B[2J"},
      // UTF-8 is two characters of the code page here, both shown.
      {"UTF-8 bytes", "\xc3\xa9", "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.conventions = WindowsConventions();
    ErrorLine(host, "p").Add(c.text).Send();
    EXPECT_EQ(host.Err(), "p: " + c.shown + "\r\n") << c.what;
  }
}

TEST(CodePageNames, SuperscriptPortsAreDevicesInTheCodePageOfNames) {
  struct Case {
    std::string name;
    bool device;
  };
  const Case cases[] = {
      {"COM\xb9", true},      {"com\xb2", true},          {"LPT\xb3", true},
      {"LPT\xb9.TXT", true},  {"COM\xb2.", true},         {"COM\xb3  ", true},
      {"COM\xbc", false},      {"COM\xb9\xb9", false},
      {"LPT\xc2\xb9", false},  // UTF-8's form is two characters here
  };
  for (const Case& c : cases) {
    for (const ProgramBody* program : {&kNibloBody, &kSpralBody}) {
      SCOPED_TRACE(program->name + (": " + c.name));
      FakeHost host;
      host.conventions = WindowsConventions();
      const RunResult result = RunInProcess(host, " " + c.name, program->body, program->location);
      EXPECT_EQ(result.status, 1);
      const bool device = result.out.find("Device name error") != std::string::npos;
      EXPECT_EQ(device, c.device) << result.out;
      if (c.device) {
        EXPECT_NE(result.out.find("1001"), std::string::npos) << result.out;
      }
    }
  }
}

// A console whose code page puts e-grave at 0x8A, as 437 does.
std::string TypedInConsolePage(std::string_view typed) {
  std::string name(typed);
  for (char& c : name)
    if (c == '\x8a') c = '\xe8';
  return name;
}
std::size_t ShownInConsolePage(char* text, std::size_t length, std::size_t) {
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] == '\xe8') text[i] = '\x8a';
  return length;
}

TEST(CodePageNames, ATypedNameOpensTheFileTheCommandLineNames) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "given");
    FakeHost host;
    host.conventions = WindowsConventions();
    host.conventions.typedName = TypedInConsolePage;
    host.conventions.consoleText = ShownInConsolePage;
    host.AddFile("caf\xe8.bin", "A");
    if (typed) host.SetTerminalInput({"caf\x8a.bin\r\n"});
    const RunResult result = RunInProcess(host, typed ? "" : " caf\xe8.bin", NibloRun, &niblo::Location());
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("A 65:41"), std::string::npos) << result.out;
  }
}

TEST(CodePageNames, TheConsoleShowsTheNameAsTypedAFileKeepsItsBytes) {
  struct Case {
    const char* what;
    bool outputAtConsole, errorAtConsole;
    const char* report;  // the name in the report
    const char* line;    // and on standard error ("" when not written)
  };
  const Case cases[] = {
      {"both at the console", true, true, "caf\x8a.xyz", ""},
      {"the report into a file", false, true, "caf\xe8.xyz", "caf\x8a.xyz"},
      {"the line into a file", true, false, "caf\x8a.xyz", "caf\xe8.xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    host.conventions = WindowsConventions();
    host.conventions.consoleText = ShownInConsolePage;
    host.SetTerminal(kStandardOutput, c.outputAtConsole);
    host.SetTerminal(kStandardError, c.errorAtConsole);
    if (!c.outputAtConsole || !c.errorAtConsole) host.SeparateStandardError();
    const RunResult result = RunInProcess(host, " caf\xe8.xyz", NibloRun, &niblo::Location());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find(std::string("File not found error in file ") + c.report), std::string::npos)
        << result.out;
    if (*c.line) {
      EXPECT_NE(result.err.find(c.line), std::string::npos) << result.err;
    }
  }
}

}  // namespace
