// Opening by name: the name rules and devices of both file layer variants,
// and the host calls beneath them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "failure/failure.h"
#include "fake_host.h"
#include "host/host.h"
#include "input/file_layer.h"
#include "input/file_opening.h"
#include "input/line_reader.h"
#include "input/name_rules.h"
#include "scratch_dir.h"

namespace {

const std::string kStandardInputLine = "from standard input";

// The files and directories every case below sees.
FakeHost Layout() {
  FakeHost host;
  host.AddFile("IN", "in\r\n");
  host.AddFile("Data.txt", "data\r\n");
  host.AddFile("twin.txt", "twin lower\r\n");
  host.AddFile("TWIN.txt", "twin upper\r\n");
  host.AddFile("NAME", "name\r\n");
  host.AddFile("ABCDEFGH.TXT", "eight\r\n");
  host.AddFile("SUB\\FILE.TXT", "one short name\r\n");
  host.AddDirectory("SUB");
  host.AddDirectory(".");
  host.AddFile("SUB/FILE.TXT", "in SUB\r\n");
  host.AddFile("CON.TXT", "disk file CON.TXT\r\n");
  host.AddFile("ERR", "disk file ERR\r\n");
  host.AddFile(std::string(100, 'L'), "long\r\n");
  host.SetStandardInput(kStandardInputLine + "\r\n");
  return host;
}

struct Outcome {
  std::optional<std::string> firstLine;  // when the opening succeeded
  Failure failure;                       // when it did not
};

// Opens `name` on the host in place and reads its first line.
Outcome FirstLineOf(RunState& run, const FileLayer& layer, const std::string& name) {
  LineReader reader(run.input, layer);
  try {
    reader.Open(Text(name));
    BoundedString line(BoundedString::kMaxCapacity);
    if (reader.AtEnd()) return {std::string("(no line)"), {}};
    reader.ReadLine(line, line.Capacity());
    return {line.Str(), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure};
  }
}

Outcome OpenAndReadFirstLine(const FileLayer& layer, FakeHost& host, const std::string& name) {
  RunState run(host, "", {.blockSize = 512});
  return FirstLineOf(run, layer, name);
}

struct NameCase {
  std::string name;
  std::string reads;  // the first line read, when the opening succeeds
  int code = 0;       // else the failure
  std::string message = {};
  int status = 0;
};

NameCase Reads(std::string name, std::string firstLine) { return {std::move(name), std::move(firstLine)}; }
NameCase Refused(std::string name, int code, std::string message, int status = 0) {
  return {std::move(name), "", code, std::move(message), status};
}

void Check(const FileLayer& layer, const NameCase& c) {
  FakeHost host = Layout();
  Outcome outcome = OpenAndReadFirstLine(layer, host, c.name);
  const std::string shown = '"' + Shown(c.name) + '"';
  if (c.code == 0) {
    ASSERT_TRUE(outcome.firstLine.has_value())
        << shown << " was refused: " << outcome.failure.message << ", " << outcome.failure.code;
    EXPECT_EQ(*outcome.firstLine, c.reads) << shown;
    return;
  }
  ASSERT_FALSE(outcome.firstLine.has_value()) << shown << " opened and read \"" << *outcome.firstLine << '"';
  EXPECT_EQ(outcome.failure.code, c.code) << shown;
  EXPECT_EQ(outcome.failure.message, c.message) << shown;
  EXPECT_EQ(outcome.failure.status, c.status) << shown;
  EXPECT_EQ(outcome.failure.route, FailureRoute::Report) << shown;
}

// ----------------------------------------------------- allowed characters

TEST(NameRules, AllowedCharacters) {
  // Told the other way round: every code is allowed but the controls, the
  // blank, these nine printable ones, DEL and the last three.
  const std::string refusedPrintable = "\"*+,/;=?";
  for (int c = 0; c < 256; ++c) {
    const bool refused = c <= 32 || c == 127 || c >= 253 ||
                         refusedPrintable.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(IsAllowedNameCharacter(static_cast<unsigned char>(c)), !refused) << "code " << c;
  }
}

// One character of each refused class, and a few allowed ones, in a name.
const std::string kRefused[] = {"\x01", "\t", " ", "\"", "*", "+", ",", "/", ";", "=", "?", "\x7f", "\xfd", "\xff"};
const std::string kAllowed[] = {"!", "#", "~", "`", "{", "^", "\x80", "\xfc"};

TEST(NameRules, RefusedCharactersInBothVariants) {
  for (const std::string& c : kRefused) {
    const std::string name = "A" + c + "B";
    Check(kShortNameLayer, Refused(name, 1007, "File name error in file " + name));
    Check(kPathNameLayer, Refused(name, 1007, "File name error in file " + name));
  }
}

TEST(NameRules, AllowedCharactersReachTheHost) {
  for (const std::string& c : kAllowed) {
    const std::string name = "A" + c + "B";
    for (const FileLayer* layer : {&kShortNameLayer, &kPathNameLayer}) {
      FakeHost host = Layout();
      host.AddFile(name, "odd\r\n");
      Outcome outcome = OpenAndReadFirstLine(*layer, host, name);
      EXPECT_EQ(outcome.firstLine.value_or(outcome.failure.message), "odd") << Shown(name);
    }
  }
}

// -------------------------------------------------------------- short names

TEST(ShortNames, NameRules) {
  const NameCase cases[] = {
      Reads("IN", "in"),
      Reads("IN   ", "in"),
      Reads("in", "in"),  // the single entry that differs in letter case
      Reads("DATA.TXT", "data"),
      Reads("Data.txt", "data"),
      Reads("twin.txt", "twin lower"),  // the exact name first
      Reads("TWIN.txt", "twin upper"),
      Refused("Twin.Txt", 1004, "File not found error in file Twin.Txt"),  // two case variants
      Reads("A:NAME", "name"),
      Reads("b:name", "name"),
      Reads("A:ABCDEFGH.TXT.IGNORE", "eight"),  // 21 characters; what follows the extension is ignored
      Reads("ABCDEFGH.TXT:X", "eight"),
      Reads("SUB\\FILE.TXT", "one short name"),  // one name: no directory is entered
      Reads("ERR", "disk file ERR"),             // not a device here
      Reads("NAME.", "name"),  // an empty extension
      Refused("SUBDIR\\FILE.TXT", 1005, "File name error in file SUBDIR\\FILE.TXT"),
      Refused("ABCDEFGHI", 1005, "File name error in file ABCDEFGHI"),
      Refused(".TXT", 1005, "File name error in file .TXT"),
      Refused("A:", 1005, "File name error in file A:"),
      Refused("A:.TXT", 1005, "File name error in file A:.TXT"),
      Refused("", 1005, "File name error in file "),
      Refused("   ", 1005, "File name error in file "),
      Refused("FILE.TEXT", 1002, "File name error in file FILE.TEXT"),
      Refused("NOPE.TXT", 1004, "File not found error in file NOPE.TXT"),
      Refused("SUB", 1004, "File not found error in file SUB"),  // a directory is not found
      Refused("A:NOPE   ", 1004, "File not found error in file A:NOPE"),
      Refused("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1007, "File name error in file ABCDEFGHIJKLMNOPQRSTU"),
      Refused("A:ABCDEFGH.TXT.IGNORED", 1007, "File name error in file A:ABCDEFGH.TXT.IGNORE"),
      Refused("A B", 1007, "File name error in file A B"),
  };
  for (const NameCase& c : cases) Check(kShortNameLayer, c);
}

TEST(ShortNames, Devices) {
  for (const char* name : {"CON", "con", "Con", "CON.TXT", "A:CON", "CON:", "USER", "user.dat", "c:user"})
    Check(kShortNameLayer, Reads(name, kStandardInputLine));
  for (const char* name : {"LINE", "LPT1", "PRN", "prn.txt", "a:lpt1", "line:"})
    Check(kShortNameLayer, Refused(name, 1001, std::string("Device name error in file ") + name, 1));
  Check(kShortNameLayer, Refused("CONX", 1004, "File not found error in file CONX"));
}

// A drive letter is any of A to Z in either case, the last ones too; the
// characters just outside the two ranges are part of the name. Alone, a
// drive letter names no file in a short name and the current directory in
// a path name.
TEST(BothVariants, DriveLetters) {
  const std::string letters = "AaBbMmYyZz";
  const std::string beside = "@[`{";
  for (char d : letters) {
    const std::string drive = std::string(1, d) + ":";
    SCOPED_TRACE(drive);
    Check(kShortNameLayer, Reads(drive + "NAME", "name"));
    Check(kShortNameLayer, Reads(drive + "ABCDEFGH.TXT", "eight"));
    Check(kShortNameLayer, Refused(drive, 1005, "File name error in file " + drive));
    Check(kPathNameLayer, Reads(drive + "IN", "in"));
    Check(kPathNameLayer, Reads(drive + "SUB\\FILE.TXT", "in SUB"));
    Check(kPathNameLayer, Refused(drive, 1005, "Protected file error in file " + drive, 5));
  }
  for (char d : beside) {
    const std::string name = std::string(1, d) + ":NAME";
    SCOPED_TRACE(name);
    Check(kShortNameLayer, Refused(name, 1004, "File not found error in file " + name));
    Check(kPathNameLayer, Refused(name, 1002, "File not found error in file " + name, 2));
    Check(kPathNameLayer, Refused(name.substr(0, 2), 1002, "File not found error in file " + name.substr(0, 2), 2));
  }
}

// --------------------------------------------------------------- path names

TEST(PathNames, NameRules) {
  const NameCase cases[] = {
      Reads("IN", "in"),
      Reads("IN  ", "in"),
      Reads("SUB\\FILE.TXT", "in SUB"),
      Reads("C:SUB\\FILE.TXT", "in SUB"),
      Reads("c:IN", "in"),
      Reads("CON.TXT", "disk file CON.TXT"),
      Reads(std::string(100, 'L'), "long"),  // no limit on the length
      Refused("in", 1002, "File not found error in file in", 2),  // the host's own lookup
      Refused("NOPE", 1002, "File not found error in file NOPE", 2),
      Refused("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1002, "File not found error in file ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2),
      Refused("NODIR\\X", 1003, "File not found error in file NODIR\\X", 3),
      Refused("SUB", 1005, "Protected file error in file SUB", 5),
      Refused("", 1007, "File name error in file "),
      Refused("   ", 1007, "File name error in file "),
      Refused("SUB/FILE.TXT", 1007, "File name error in file SUB/FILE.TXT"),
      Refused("A B", 1007, "File name error in file A B"),
  };
  for (const NameCase& c : cases) Check(kPathNameLayer, c);
}

TEST(PathNames, Devices) {
  for (const char* name : {"CON", "con", "CON:", "USER", "user:"})
    Check(kPathNameLayer, Reads(name, kStandardInputLine));
  for (const char* name : {"LINE", "LPT1", "PRN", "prn:"})
    Check(kPathNameLayer, Refused(name, 1001, std::string("Device name error in file ") + name, 1));
}

TEST(PathNames, ErrReadsStandardError) {
  for (const char* name : {"ERR", "err", "ERR:"}) {
    FakeHost host;
    host.SetStandardInput("from standard input\r\n");
    host.SetErrorInput("from standard error\r\n");
    Outcome outcome = OpenAndReadFirstLine(kPathNameLayer, host, name);
    EXPECT_EQ(outcome.firstLine.value_or(outcome.failure.message), "from standard error") << name;
  }
}

// ---------------------------------------------------------- the real host

// The same refusals on every system: each host puts its own in MS-DOS's terms.
constexpr int kMissing = dos_status::kFileNotFound, kNoFolder = dos_status::kPathNotFound,
              kAFolder = dos_status::kAccessDenied, kBadHandle = dos_status::kInvalidHandle;

TEST(RealHost, GivesTheSystemsFacts) {
  ScratchDir dir({{"f", "content"}});
  dir.AddDirectory("d");
  Host host;
  // The system's own answers: no rule is put on top of them here.
  EXPECT_EQ(host.OpenForReading(dir / "missing").refusal.status, kMissing);
  EXPECT_EQ(host.OpenForReading(dir / "nodir/x").refusal.status, kNoFolder);
  EXPECT_EQ(host.OpenForReading(dir / "f/x").refusal.status, kNoFolder);
  EXPECT_EQ(host.OpenForReading(dir / "d").refusal.status, kAFolder);
  EXPECT_EQ(host.OpenForReading(dir / "d").fd, -1);
  EXPECT_EQ(host.TypeOf(dir / "f"), Host::FileType::Regular);
  EXPECT_EQ(host.TypeOf(dir / "d"), Host::FileType::Directory);
  EXPECT_EQ(host.TypeOf(dir / "missing"), Host::FileType::Missing);
#ifndef _WIN32
  EXPECT_EQ(host.TypeOf("/dev/null"), Host::FileType::Other);
#endif

  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(host.List(dir.Path(), names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d", "f"}));
#ifdef _WIN32
  // Listing a missing folder's pattern names the path; a file's, by
  // Windows version, the path or the name.
  EXPECT_EQ(host.List(dir / "missing", names).status, kNoFolder);
  EXPECT_TRUE(host.List(dir / "f", names));
#else
  EXPECT_EQ(host.List(dir / "missing", names).status, kMissing);
  EXPECT_EQ(host.List(dir / "f", names).status, kNoFolder);
#endif

  const Host::Opening opened = host.OpenForReading(dir / "f");
  ASSERT_FALSE(opened.refusal);
  const int fd = opened.fd;
  const Host::FileFacts& facts = opened.facts;
  ASSERT_GE(fd, 0);
  // The opening's facts are the descriptor's, as a later look gives them.
  const Host::FileFacts looked = host.FactsOf(fd);
  EXPECT_EQ(facts.type, Host::FileType::Regular);
  EXPECT_FALSE(facts.terminal);
  EXPECT_EQ(looked.type, facts.type);
  EXPECT_EQ(looked.device, facts.device);
  EXPECT_EQ(looked.inode, facts.inode);
  EXPECT_NE(facts.inode, 0u);
  char buffer[16];
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer).bytes, 7u);
  EXPECT_EQ(std::string(buffer, 7), "content");
  const Host::Transfer end = host.Read(fd, buffer, sizeof buffer);
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_FALSE(end.refusal);
#ifndef _WIN32
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, O_RDONLY);
#endif
  host.Close(fd);
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer).refusal.status, kBadHandle);
}

// The letter-case lookup on the real host and on the test host, laid out
// alike: both must give the same answers, since the rule is the layer's.
TEST(LetterCaseLookup, SameOnTheRealAndTheTestHost) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder holds no FIFO, nor two names that differ in letter case alone";
#else
  ScratchDir dir({{"Data.txt", ""}, {"twin", ""}, {"TWIN", ""}});
  dir.AddDirectory("sub");
  ASSERT_EQ(::mkfifo((dir / "Pipe").c_str(), 0600), 0);
  FakeHost fake;
  for (const char* file : {"Data.txt", "twin", "TWIN"}) fake.AddFile(file, "");
  fake.AddDirectory("sub");
  fake.AddSpecialFile("Pipe", "");

  struct FindCase {
    const char* name;
    const char* found;  // nullptr: not found
  };
  const FindCase cases[] = {
      {"Data.txt", "Data.txt"}, {"DATA.TXT", "Data.txt"}, {"data.TXT", "Data.txt"},
      {"twin", "twin"},         {"TWIN", "TWIN"},         {"Twin", nullptr},
      {"sub", nullptr},         {"SUB", nullptr},         {"nope", nullptr},
      // A FIFO is a file to read, as it is by a path name.
      {"Pipe", "Pipe"},         {"PIPE", "Pipe"},
  };
  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  for (Host* host : {&SystemHost(), static_cast<Host*>(&fake)}) {
    for (const FindCase& c : cases) {
      SCOPED_TRACE(std::string(host == &fake ? "test host: " : "real host: ") + c.name);
      if (c.found) {
        EXPECT_EQ(FindInCurrentDirectory(*host, "", c.name).name, c.found);
      } else {
        const FoundFile none = FindInCurrentDirectory(*host, "", c.name);
        EXPECT_EQ(none.name, "");
        EXPECT_EQ(none.refused.kind, OpenedInput::Kind::Refused);
        EXPECT_EQ(none.refused.refusal.kind, FileErrorKind::FileNotFound);
        EXPECT_EQ(none.refused.refusal.code, 1004);
        EXPECT_EQ(none.refused.refusal.status, 0);
      }
    }
  }
#endif
}

// A directory that cannot be listed is the host's refusal, not "not found";
// the exact name needs no listing.
TEST(LetterCaseLookup, RefusedListingIsTheHostsError) {
  struct RefusalCase {
    HostRefusal refusal;
    int code;
    const char* kind;
  };
  const RefusalCase cases[] = {{fake_refusal::kTooManyOpen, 4, "File system"},
                               {fake_refusal::kDenied, 5, "Protected file"},
                               {fake_refusal::kHardData, 30, "Hard data"}};
  for (const RefusalCase& c : cases) {
    FakeHost host;
    host.AddFile("TABS.TXT", "tabs\r\n");
    host.listingRefusal = c.refusal;
    RunState run(host, "", {.blockSize = 512});
    EXPECT_EQ(FirstLineOf(run, kShortNameLayer, "TABS.TXT").firstLine, "tabs");
    Failure f = FirstLineOf(run, kShortNameLayer, "tabs.txt").failure;
    EXPECT_EQ(f.message, std::string(c.kind) + " error in file tabs.txt");
    EXPECT_EQ(f.code, 1000 + c.code);
    EXPECT_EQ(f.status, c.code);
  }
}

TEST(LetterCaseLookup, UnreadableRealDirectory) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX modes: a folder that is searched but not read";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a directory whatever its mode";
  ScratchDir dir({{"TABS.TXT", "tabs\r\n"}});
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0300), 0);  // searched, not read
  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  RunState run(SystemHost(), "", {.blockSize = 512});
  EXPECT_EQ(FirstLineOf(run, kShortNameLayer, "TABS.TXT").firstLine, "tabs");
  Failure f = FirstLineOf(run, kShortNameLayer, "tabs.txt").failure;
  EXPECT_EQ(f.message, "Protected file error in file tabs.txt");
  EXPECT_EQ(f.code, 1005);
  EXPECT_EQ(f.status, 5);
#endif
}

TEST(RealHost, BothVariantsOpenRealFiles) {
  ScratchDir dir({{"DATA.TXT", "real data\r\n"}, {"SUB/IN", "real sub\r\n"}});

  std::string dosPath = dir.Path();  // with backslashes, as the path-name variant takes it
  for (char& c : dosPath)
    if (c == '/') c = '\\';
  RunState run(SystemHost(), "", {.blockSize = 512});
  EXPECT_EQ(FirstLineOf(run, kPathNameLayer, dosPath + "\\SUB\\IN").firstLine, "real sub");
#ifdef _WIN32
  EXPECT_EQ(FirstLineOf(run, kPathNameLayer, dosPath + "\\DATA.TXT").firstLine, "real data");
#else
  // A drive letter is dropped.
  EXPECT_EQ(FirstLineOf(run, kPathNameLayer, "C:" + dosPath + "\\DATA.TXT").firstLine, "real data");
#endif
  Failure f = FirstLineOf(run, kPathNameLayer, dosPath + "\\NODIR\\IN").failure;
  EXPECT_EQ(f.code, 1003);
  EXPECT_EQ(f.status, 3);
  f = FirstLineOf(run, kPathNameLayer, dosPath + "\\SUB").failure;
  EXPECT_EQ(f.message, "Protected file error in file " + dosPath + "\\SUB");
  EXPECT_EQ(f.code, 1005);
  EXPECT_EQ(f.status, 5);
  f = FirstLineOf(run, kPathNameLayer, dosPath + "\\NOPE").failure;
  EXPECT_EQ(f.code, 1002);
  EXPECT_EQ(f.status, 2);

  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  EXPECT_EQ(FirstLineOf(run, kShortNameLayer, "data.txt").firstLine, "real data");
#ifdef _WIN32
  // With the folder's drive current: its current directory, and a path
  // from the root of the current drive.
  EXPECT_EQ(FirstLineOf(run, kShortNameLayer, dosPath.substr(0, 2) + "DATA.TXT").firstLine, "real data");
  EXPECT_EQ(FirstLineOf(run, kPathNameLayer, dosPath.substr(2) + "\\DATA.TXT").firstLine, "real data");
#else
  EXPECT_EQ(FirstLineOf(run, kShortNameLayer, "A:DATA.TXT").firstLine, "real data");
#endif
  f = FirstLineOf(run, kShortNameLayer, "SUB").failure;
  EXPECT_EQ(f.message, "File not found error in file SUB");
  EXPECT_EQ(f.code, 1004);
}

}  // namespace
