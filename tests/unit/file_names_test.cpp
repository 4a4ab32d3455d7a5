// Opening by name: the name rules and devices of both file layer variants,
// and the host calls beneath them.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "report/failure.h"
#include "fake_host.h"
#include "input/file_layer.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "input/name_rules.h"
#include "scoped_host.h"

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
Outcome FirstLineOf(const FileLayer& layer, const std::string& name) {
  LineReader reader(layer);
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
  ScopedHost scope(&host);
  return FirstLineOf(layer, name);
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
  const std::string punctuation = "!#$%&'()-.:<>@[\\]^_`{|}~";
  for (int c = 0; c < 256; ++c) {
    bool expected = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    punctuation.find(static_cast<char>(c)) != std::string::npos || (c >= 128 && c <= 252);
    EXPECT_EQ(IsAllowedNameCharacter(static_cast<unsigned char>(c)), expected) << "code " << c;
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

// A host whose standard error can be read, as a terminal's can.
class ReadableErrorHost : public FakeHost {
 public:
  long Read(int fd, void* buffer, std::size_t count) override {
    if (fd != kStandardError) return FakeHost::Read(fd, buffer, count);
    std::size_t n = errorInput.size() < count ? errorInput.size() : count;
    errorInput.copy(static_cast<char*>(buffer), n);
    errorInput.erase(0, n);
    return static_cast<long>(n);
  }
  std::string errorInput = "from standard error\r\n";
};

TEST(PathNames, ErrReadsStandardError) {
  for (const char* name : {"ERR", "err", "ERR:"}) {
    ReadableErrorHost host;
    host.SetStandardInput("from standard input\r\n");
    Outcome outcome = OpenAndReadFirstLine(kPathNameLayer, host, name);
    EXPECT_EQ(outcome.firstLine.value_or(outcome.failure.message), "from standard error") << name;
  }
}

// ---------------------------------------------------------- the real host

TEST(RealHost, ErrnoMapsToTheMsDosCodeAndKind) {
  struct ErrnoCase {
    int error;
    int code;
    const char* kind;
  };
  const ErrnoCase cases[] = {
      {ENOENT, 2, "File not found"}, {ENOTDIR, 3, "File not found"}, {EMFILE, 4, "File system"},
      {ENFILE, 4, "File system"},    {EACCES, 5, "Protected file"},  {EPERM, 5, "Protected file"},
      {EISDIR, 5, "Protected file"}, {EBADF, 6, "File system"},      {EIO, 30, "Hard data"},
      {ENOSPC, 31, "File system"},   {ELOOP, 31, "File system"},     {EINVAL, 31, "File system"},
  };
  for (const ErrnoCase& c : cases) {
    EXPECT_EQ(HostCodeFromErrno(c.error), c.code) << "errno " << c.error;
    EXPECT_EQ(KindText(KindFromHostCode(HostCodeFromErrno(c.error))), c.kind) << "errno " << c.error;
  }
}

class TempDirectory {
 public:
  TempDirectory() {
    char pattern[] = "/tmp/unitnamesXXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made) path_ = made;
  }
  ~TempDirectory() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& Path() const { return path_; }
  void AddFile(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
  }
  void AddDirectory(const std::string& name) const { std::filesystem::create_directory(path_ + "/" + name); }

 private:
  std::string path_;
};

class InDirectory {
 public:
  explicit InDirectory(const std::string& path) {
    if (::getcwd(saved_, sizeof saved_) == nullptr) saved_[0] = 0;
    entered_ = ::chdir(path.c_str()) == 0;
  }
  ~InDirectory() {
    if (saved_[0] && ::chdir(saved_) != 0) std::abort();
  }
  bool Entered() const { return entered_; }

 private:
  char saved_[PATH_MAX];
  bool entered_ = false;
};

TEST(RealHost, OpenForReadingTellsMissingDirectoryAndDirectoryApart) {
  TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.AddFile("f", "content");
  dir.AddDirectory("d");
  Host host;
  EXPECT_EQ(host.OpenForReading(dir.Path() + "/missing"), -ENOENT);
  EXPECT_EQ(host.OpenForReading(dir.Path() + "/nodir/x"), -ENOTDIR);
  EXPECT_EQ(host.OpenForReading(dir.Path() + "/f/x"), -ENOTDIR);
  EXPECT_EQ(host.OpenForReading(dir.Path() + "/d"), -EISDIR);

  int fd = host.OpenForReading(dir.Path() + "/f");
  ASSERT_GE(fd, 0);
  char buffer[16];
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer, 7), "content");
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, O_RDONLY);
  ::close(fd);
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), -EBADF);

  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  EXPECT_EQ(host.OpenForReading("nodir/x"), -ENOTDIR);
  EXPECT_EQ(host.OpenForReading("missing"), -ENOENT);
}

TEST(RealHost, FindInCurrentDirectory) {
  TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.AddFile("Data.txt", "");
  dir.AddFile("twin", "");
  dir.AddFile("TWIN", "");
  dir.AddDirectory("sub");
  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  Host host;

  struct FindCase {
    const char* name;
    const char* found;  // nullptr: not found
  };
  const FindCase cases[] = {
      {"Data.txt", "Data.txt"}, {"DATA.TXT", "Data.txt"}, {"data.TXT", "Data.txt"},
      {"twin", "twin"},         {"TWIN", "TWIN"},         {"Twin", nullptr},
      {"sub", nullptr},         {"SUB", nullptr},         {"nope", nullptr},
      {"", nullptr},            {"./Data.txt", nullptr},
  };
  for (const FindCase& c : cases) {
    std::string found = "(unchanged)";
    bool ok = host.FindInCurrentDirectory(c.name, found);
    EXPECT_EQ(ok, c.found != nullptr) << c.name;
    if (c.found) {
      EXPECT_EQ(found, c.found) << c.name;
    }
  }
}

TEST(RealHost, BothVariantsOpenRealFiles) {
  TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.AddFile("DATA.TXT", "real data\r\n");
  dir.AddDirectory("SUB");
  dir.AddFile("SUB/IN", "real sub\r\n");

  std::string dosPath = dir.Path();  // as a user of the old host writes it
  for (char& c : dosPath)
    if (c == '/') c = '\\';
  ScopedHost scope(nullptr);
  EXPECT_EQ(FirstLineOf(kPathNameLayer, dosPath + "\\SUB\\IN").firstLine, "real sub");
  EXPECT_EQ(FirstLineOf(kPathNameLayer, "C:" + dosPath + "\\DATA.TXT").firstLine, "real data");
  Failure f = FirstLineOf(kPathNameLayer, dosPath + "\\NODIR\\IN").failure;
  EXPECT_EQ(f.code, 1003);
  EXPECT_EQ(f.status, 3);
  f = FirstLineOf(kPathNameLayer, dosPath + "\\SUB").failure;
  EXPECT_EQ(f.message, "Protected file error in file " + dosPath + "\\SUB");
  EXPECT_EQ(f.code, 1005);
  EXPECT_EQ(f.status, 5);
  f = FirstLineOf(kPathNameLayer, dosPath + "\\NOPE").failure;
  EXPECT_EQ(f.code, 1002);
  EXPECT_EQ(f.status, 2);

  InDirectory in(dir.Path());
  ASSERT_TRUE(in.Entered());
  EXPECT_EQ(FirstLineOf(kShortNameLayer, "data.txt").firstLine, "real data");
  EXPECT_EQ(FirstLineOf(kShortNameLayer, "A:DATA.TXT").firstLine, "real data");
  f = FirstLineOf(kShortNameLayer, "SUB").failure;
  EXPECT_EQ(f.message, "File not found error in file SUB");
  EXPECT_EQ(f.code, 1004);
}

}  // namespace
