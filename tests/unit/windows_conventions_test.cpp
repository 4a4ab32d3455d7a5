// What changes where the host has Windows' conventions (drives, devices,
// the console's CR LF, cmd.exe), on a test host that looks names up as
// Win32 does; the same cases on POSIX's conventions show what they replace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "failure/failure.h"
#include "fake_host.h"
#include "host/host.h"
#include "in_process.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "input/name_rules.h"
#include "niblo.h"
#include "program_bodies.h"
#include "run/run_state.h"
#include "spral.h"
#include "worve.h"

namespace {

// Finds a file as Win32 does: letter case aside, trailing dots and blanks
// dropped, an 8.3 alias for its long name, a backslash into a folder. Only
// its listings hold names as they are: "." the current folder's, "A:"
// drive A's. It remembers every path it was asked to open.
class Win32LikeHost : public FakeHost {
 public:
  explicit Win32LikeHost(bool windows) {
    if (windows) conventions = CmdExeConventions();
    for (const auto& [path, content] : kFiles) AddFile(path, content);
    AddDirectory(".");
    AddDirectory("SUB");
  }
  std::vector<std::string> asked;
  std::vector<std::string> listing = {"NINE.TXT", "LONGFILENAME.TXT", "SUB"};
  void AddListedFile(const std::string& name, std::string content) {
    AddFile(name, std::move(content));
    listing.push_back(name);
  }

  Opening OpenForReading(const std::string& path) override {
    asked.push_back(path);
    return FakeHost::OpenForReading(Resolve(path));
  }
  FileType TypeOf(const std::string& path) override { return FakeHost::TypeOf(Resolve(path)); }
  FileFacts FactsOf(const std::string& path) override { return FakeHost::FactsOf(Resolve(path)); }
  using FakeHost::FactsOf;
  HostRefusal List(const std::string& directory, std::vector<std::string>& names) override {
    names.clear();
    if (directory == ".") names = listing;
    else if (SameLetters(directory, "A:")) names = {"ONA.TXT"};
    else return fake_refusal::kNoFolder;
    return {};
  }

 private:
  static constexpr std::pair<const char*, const char*> kFiles[] = {
      {"NINE.TXT", "nine\r\n"},
      {"LONGFILENAME.TXT", "long\r\n"},
      {"SUB\\W.TXT", "in SUB\r\n"},
      {"A:ONA.TXT", "on drive A\r\n"},
  };
  static std::string Resolve(std::string path) {
    while (!path.empty() && (path.back() == '.' || path.back() == ' ')) path.pop_back();
    if (SameLetters(path, "LONGFI~1.TXT")) return "LONGFILENAME.TXT";
    for (const auto& [name, content] : kFiles)
      if (SameLetters(path, name)) return name;
    return path;
  }
};

// The first line read from `name`, or the failure's code and message.
std::string FirstLine(Host& host, const FileLayer& layer, const std::string& name) {
  RunState run(host, "", {.blockSize = 512});
  LineReader reader(run.input, layer);
  try {
    reader.Open(Text(name));
    if (reader.AtEnd()) return "(no line)";
    BoundedString line(BoundedString::kMaxCapacity);
    reader.ReadLine(line, line.Capacity());
    return line.Str();
  } catch (const Failure& failure) {
    return std::to_string(failure.code) + " " + failure.message;
  }
}

struct NameCase {
  const char* name;
  const char* windows;  // what the layer gives with Windows' conventions
  const char* posix;    // and with POSIX's, on the same host
};

// Where Win32 would find a file that the short-name rules cannot name (an
// alias, a file in another folder), the rules win: the folder's listing
// alone says which names it holds.
TEST(WindowsConventions, ShortNamesAreLookedUpInTheListing) {
  const NameCase cases[] = {
      {"NINE.TXT", "nine", "nine"},
      {"nine.txt", "nine", "nine"},
      {"NINE.TXT.", "nine", "nine"},  // the rest after the extension is ignored
      {"LONGFI~1.TXT", "1004 File not found error in file LONGFI~1.TXT", "long"},
      {"SUB\\W.TXT", "1004 File not found error in file SUB\\W.TXT", "in SUB"},
      {"A:ONA.TXT", "on drive A", "1004 File not found error in file A:ONA.TXT"},
      {"a:ona.txt", "on drive A", "1004 File not found error in file a:ona.txt"},
      {"A:NINE.TXT", "1004 File not found error in file A:NINE.TXT", "nine"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Win32LikeHost windows(true), posix(false);
    EXPECT_EQ(FirstLine(windows, kShortNameLayer, c.name), c.windows);
    EXPECT_EQ(FirstLine(posix, kShortNameLayer, c.name), c.posix);
  }
  // Win32 itself would open the first two refused above.
  Win32LikeHost host(true);
  EXPECT_EQ(host.TypeOf("LONGFI~1.TXT"), Host::FileType::Regular);
  EXPECT_EQ(host.TypeOf("SUB\\W.TXT"), Host::FileType::Regular);
}

// Drive letters and backslashes go to Windows as they are typed; elsewhere
// the drive is dropped and the backslashes become slashes.
TEST(WindowsConventions, PathNamesGoToTheHostAsTyped) {
  const NameCase cases[] = {
      {"C:\\DATA\\X.BIN", "C:\\DATA\\X.BIN", "/DATA/X.BIN"},
      {"\\DATA\\X.BIN", "\\DATA\\X.BIN", "/DATA/X.BIN"},
      {"A:FILE.TXT", "A:FILE.TXT", "FILE.TXT"},
      {"SUB\\W.TXT", "SUB\\W.TXT", "SUB/W.TXT"},
      {"C:", "C:", "."},
      {"..\\X", "..\\X", "../X"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Win32LikeHost windows(true), posix(false);
    FirstLine(windows, kPathNameLayer, c.name);
    FirstLine(posix, kPathNameLayer, c.name);
    EXPECT_EQ(windows.asked, std::vector<std::string>{c.windows});
    EXPECT_EQ(posix.asked, std::vector<std::string>{c.posix});
  }
  Win32LikeHost host(true);
  EXPECT_EQ(FirstLine(host, kPathNameLayer, "a:ona.txt"), "on drive A");
}

// NUL is the empty file; the names Windows keeps for ports and the console
// are refused before Win32 could open them (and wait on a port); CON and
// the rest of the table are what they are on Linux.
TEST(WindowsConventions, DeviceNames) {
  struct DeviceCase {
    const char* name;
    const char* shortName;  // with Windows' conventions, each layer
    const char* pathName;
  };
  const DeviceCase cases[] = {
      {"NUL", "(no line)", "(no line)"},
      {"nul", "(no line)", "(no line)"},
      {"NUL:", "(no line)", "(no line)"},
      // A path whose last part names a device before its first dot is that
      // device to Windows, not a file.
      {"NUL.TXT", "(no line)", "1001 Device name error in file NUL.TXT"},
      {"A:NUL", "(no line)", "1001 Device name error in file A:NUL"},
      {"CON.TXT", "typed", "1001 Device name error in file CON.TXT"},
      {"C:\\DATA\\AUX", "1005 File name error in file C:\\DATA\\AUX", "1001 Device name error in file C:\\DATA\\AUX"},
      {"SUB\\com3.bin", "1004 File not found error in file SUB\\com3.bin", "1001 Device name error in file SUB\\com3.bin"},
      {"ERR.TXT", "1004 File not found error in file ERR.TXT", "1002 File not found error in file ERR.TXT"},
      {"AUX", "1001 Device name error in file AUX", "1001 Device name error in file AUX"},
      {"com1", "1001 Device name error in file com1", "1001 Device name error in file com1"},
      {"COM9:", "1001 Device name error in file COM9:", "1001 Device name error in file COM9:"},
      {"LPT2", "1001 Device name error in file LPT2", "1001 Device name error in file LPT2"},
      {"LPT9.TXT", "1001 Device name error in file LPT9.TXT", "1001 Device name error in file LPT9.TXT"},
      {"CONIN$", "1001 Device name error in file CONIN$", "1001 Device name error in file CONIN$"},
      {"conout$", "1001 Device name error in file conout$", "1001 Device name error in file conout$"},
      {"PRN", "1001 Device name error in file PRN", "1001 Device name error in file PRN"},
      // Windows reserves the superscript digits too (here in UTF-8).
      {"COM\xc2\xb9", "1001 Device name error in file COM\xc2\xb9", "1001 Device name error in file COM\xc2\xb9"},
      {"lpt\xc2\xb3.TXT", "1001 Device name error in file lpt\xc2\xb3.TXT",
       "1001 Device name error in file lpt\xc2\xb3.TXT"},
      {"COM\xc2\xb2..", "1001 Device name error in file COM\xc2\xb2..", "1001 Device name error in file COM\xc2\xb2.."},
      {"COM\xc2\xb4", "1004 File not found error in file COM\xc2\xb4", "1002 File not found error in file COM\xc2\xb4"},
      // The blanks before the dot are dropped too: the port, not a blank refused.
      {"COM1 .TXT", "1001 Device name error in file COM1 .TXT", "1001 Device name error in file COM1 .TXT"},
      {"lpt\xc2\xb9  .BIN", "1001 Device name error in file lpt\xc2\xb9  .BIN",
       "1001 Device name error in file lpt\xc2\xb9  .BIN"},
      {"C:\\DATA\\AUX .X", "1007 File name error in file C:\\DATA\\AUX .X", "1001 Device name error in file C:\\DATA\\AUX .X"},
      {"CON", "typed", "typed"},
      {"USER", "typed", "typed"},
      {"ERR", "1004 File not found error in file ERR", "from standard error"},
      {"COM0", "1004 File not found error in file COM0", "1002 File not found error in file COM0"},
      {"COM10", "1004 File not found error in file COM10", "1002 File not found error in file COM10"},
      {"LPT", "1004 File not found error in file LPT", "1002 File not found error in file LPT"},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const FileLayer* layer : {&kShortNameLayer, &kPathNameLayer}) {
      Win32LikeHost host(true);
      host.SetStandardInput("typed\r\n");
      host.SetErrorInput("from standard error\r\n");
      EXPECT_EQ(FirstLine(host, *layer, c.name), layer == &kShortNameLayer ? c.shortName : c.pathName);
      // Only what is looked for as a file reaches Win32.
      if (std::string(layer == &kShortNameLayer ? c.shortName : c.pathName).find("File not found") == std::string::npos) {
        EXPECT_TRUE(host.asked.empty()) << host.asked.front();
      }
    }
  }
  // On Linux they are file names like any other.
  Win32LikeHost posix(false);
  EXPECT_EQ(FirstLine(posix, kPathNameLayer, "AUX"), "1002 File not found error in file AUX");
  EXPECT_EQ(FirstLine(posix, kShortNameLayer, "NUL"), "1004 File not found error in file NUL");
}

TEST(WindowsConventions, NulIsAnEmptyFileForEveryProgram) {
  for (const ProgramBody* program : kProgramBodies) {
    SCOPED_TRACE(program->name);
    Win32LikeHost nul(true), empty(true);
    empty.AddListedFile("EMPTY", "");
    const RunResult fromNul = RunInProcess(nul, " NUL", program->body, program->location);
    const RunResult fromEmpty = RunInProcess(empty, " EMPTY", program->body, program->location);
    EXPECT_EQ(fromNul.status, 0);
    EXPECT_EQ(fromNul.out, fromEmpty.out);
    EXPECT_EQ(fromNul.err, "");
  }
}

// The console sends the Enter key as CR LF itself: the reply to the prompt
// is the name typed, where a POSIX terminal's LF would have had a CR put in.
TEST(WindowsConventions, ConsoleLinesEndInCrLfAsTyped) {
  for (bool windows : {true, false}) {
    SCOPED_TRACE(windows ? "Windows" : "POSIX");
    Win32LikeHost host(windows);
    host.SetTerminalInput({"NINE.TXT\r\n"});
    const RunResult run = RunInProcess(host, "", kNibloBody.body, kNibloBody.location);
    if (windows) {
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(run.out.find(" n110:6E i105:69 n110:6E e101:65 . 13:0D . 10:0A"), std::string::npos) << run.out;
    } else {
      EXPECT_NE(run.out.find("File name error in file NINE.TXT\r"), std::string::npos) << run.out;
    }
  }
  // Typed into CON, each line keeps the one line end it was typed with.
  Win32LikeHost host(true);
  host.SetTerminalInput({"one\ttab\r\n", "two\r\n", ""});
  EXPECT_EQ(RunInProcess(host, " CON", kSpralBody.body).out, "one     tab\r\ntwo\r\n");
}

// The four programs as their mains run them, with their help.
const std::vector<ProgramInfo>& Programs() {
  static const std::vector<ProgramInfo> programs = {
      {"spral", SpralRun, spral::WriteHelpBox},
      {"niblo", NibloRun, niblo::ShowUsage, &niblo::Location()},
      {"worve", WorvePath,
       [](Output& out, const Host::Conventions& conventions) { worve::ShowUsage(out, conventions, "worve", true); }},
      {"worve-shortname", WorveShort,
       [](Output& out, const Host::Conventions& conventions) {
         worve::ShowUsage(out, conventions, "worve-shortname", false);
       }},
  };
  return programs;
}

// "/?" asks cmd.exe's way for what --help shows; at a POSIX shell it stays
// a switch where the name belongs.
TEST(WindowsConventions, SlashQuestionMarkAsksForHelp) {
  for (const ProgramInfo& program : Programs()) {
    SCOPED_TRACE(program.name);
    Win32LikeHost asked(true), help(true), posix(false);
    EXPECT_EQ(RunInProcess(asked, " /?", program), 0);
    EXPECT_EQ(RunInProcess(help, " --help", program), 0);
    EXPECT_EQ(asked.Out(), help.Out());
    Win32LikeHost piped(true);  // "niblo /? | more": the blank before | comes too
    EXPECT_EQ(RunInProcess(piped, " /? ", program), 0);
    EXPECT_EQ(piped.Out(), help.Out());
    EXPECT_NE(RunInProcess(posix, " /?", program), 0);
    Win32LikeHost posixHelp(false);
    RunInProcess(posixHelp, " --help", program);
    EXPECT_NE(posix.Out(), posixHelp.Out());
  }
}

// Every hint at cmd.exe is typed there as it stands: no single quotes (they
// would be part of the name), no sed and no man.
TEST(WindowsConventions, HintsSpeakCmdExe) {
  auto expectCmd = [](const std::string& text) {
    EXPECT_EQ(text.find('\''), std::string::npos) << text;
    EXPECT_EQ(text.find("sed "), std::string::npos) << text;
    EXPECT_EQ(text.find("man "), std::string::npos) << text;
    EXPECT_EQ(text.find("Linux"), std::string::npos) << text;
  };
  for (const ProgramInfo& program : Programs()) {
    SCOPED_TRACE(program.name);
    Win32LikeHost host(true);
    RunInProcess(host, " --help", program);
    expectCmd(host.Out());
    EXPECT_NE(host.Out().find("CON"), std::string::npos);
    // Each line fits an 80-column console.
    for (std::size_t start = 0, end; (end = host.Out().find("\r\n", start)) != std::string::npos; start = end + 2)
      EXPECT_LE(end - start, 79u) << host.Out().substr(start, end - start);
  }
  Win32LikeHost host(true);
  host.AddListedFile("LF.TXT", std::string(200, 'x') + "\n");
  host.SeparateStandardError();
  const RunResult cut = RunInProcess(host, " LF.TXT", kSpralBody.body);
  EXPECT_NE(cut.err.find("for LF text use find /v \"\" < FILE | spral CON\r\n"), std::string::npos) << cut.err;
  expectCmd(cut.err);
  // A word that a / split is shown back in cmd.exe's double quotes.
  const std::pair<const ProgramBody*, const char*> split[] = {{&kSpralBody, " ./x"}, {&kNibloBody, " SUB/W.TXT"}};
  for (const auto& [program, tail] : split) {
    SCOPED_TRACE(tail);
    Win32LikeHost apart(true);
    apart.SeparateStandardError();
    const RunResult run = RunInProcess(apart, tail, program->body, program->location);
    EXPECT_NE(run.err.find('"'), std::string::npos) << run.err;
    expectCmd(run.err);
  }
}

// A line on standard error is a Windows text line there.
TEST(WindowsConventions, ErrorLinesEndInCrLfAtCmdExe) {
  for (bool windows : {true, false}) {
    Win32LikeHost host(windows);
    host.SeparateStandardError();
    const RunResult run = RunInProcess(host, " MISSING", kNibloBody.body, kNibloBody.location);
    EXPECT_EQ(run.err, std::string("test: File not found error in file MISSING (error code 1002)") +
                           (windows ? "\r\n" : "\n"));
  }
}

// The command tail is what follows the program's name in the command line
// as typed: its blanks and double quotes are the user's.
TEST(WindowsConventions, CommandTailFollowsTheProgramsName) {
  const std::pair<const char*, const char*> cases[] = {
      {"niblo NINE.BIN", " NINE.BIN"},
      {"niblo  NINE.BIN /x", "  NINE.BIN /x"},
      {"niblo", ""},
      {"niblo\tA", "\tA"},
      {"\"C:\\Program Files\\dfu\\niblo.exe\" \"A B\"", " \"A B\""},
      {"\"C:\\dfu\\niblo\"X", "X"},
      {"\"unclosed name", ""},
      {"C:\\dfu\\NIBLO.EXE /?", " /?"},
      {"niblo/?", ""},  // one name to the C runtime, as argv[0] is
  };
  for (const auto& [line, tail] : cases) EXPECT_EQ(TailOfCommandLine(line), tail) << line;
}

}  // namespace
