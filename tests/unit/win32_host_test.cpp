// The Windows host's facts, as Win32 gives them (run under wine in CI).
#if defined(_WIN32)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/win32_refusal.h"
#include "scratch_dir.h"

namespace {

TEST(Win32Host, GivesTheSystemsFactsAndCodes) {
  ScratchDir dir({{"f", "content"}, {"g", "other"}});
  dir.AddDirectory("d");
  Host host;
  const Host::Conventions conventions = host.SystemConventions();
  EXPECT_TRUE(conventions.dosPaths && conventions.dosDevices && conventions.typedLinesEndInCrLf &&
              conventions.commandPrompt);

  // Windows' own codes, which are MS-DOS's numbers, the code kept for its words.
  EXPECT_EQ(host.OpenForReading(dir / "missing").refusal, (HostRefusal{2, ERROR_FILE_NOT_FOUND}));
  EXPECT_EQ(host.OpenForReading(dir / "nodir\\x").refusal, (HostRefusal{3, ERROR_PATH_NOT_FOUND}));
  EXPECT_EQ(host.OpenForReading(dir / "d").refusal, (HostRefusal{5, ERROR_ACCESS_DENIED}));
  EXPECT_EQ(host.OpenForReading(dir / "d").fd, -1);
  // A path that reaches a device opens, and says so: the file layer
  // refuses it before anything could wait on it.
  const Host::Opening device = host.OpenForReading("NUL");
  ASSERT_FALSE(device.refusal);
  EXPECT_EQ(device.facts.type, Host::FileType::Other);
  host.Close(device.fd);
  EXPECT_EQ(host.TypeOf(dir / "f"), Host::FileType::Regular);
  EXPECT_EQ(host.TypeOf(dir / "d"), Host::FileType::Directory);
  EXPECT_EQ(host.TypeOf(dir / "missing"), Host::FileType::Missing);

  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(host.List(dir.Path(), names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d", "f", "g"}));
  EXPECT_EQ(host.List(dir / "missing", names).status, 3);

  const Host::Opening opened = host.OpenForReading(dir / "f");
  const int fd = opened.fd;
  const Host::FileFacts& facts = opened.facts;
  ASSERT_GE(fd, 0);
  EXPECT_EQ(facts.type, Host::FileType::Regular);
  EXPECT_FALSE(facts.terminal);
  char buffer[16];
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer).bytes, 7u);
  EXPECT_EQ(std::string(buffer, 7), "content");
  const Host::Transfer end = host.Read(fd, buffer, sizeof buffer);
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_FALSE(end.refusal);
  // Opened again, the same file; another file is not.
  const int again = host.OpenForReading(dir / "f").fd;
  ASSERT_GE(again, 0);
  const Host::FileFacts a = host.FactsOf(fd), b = host.FactsOf(again), byPath = host.FactsOf(dir / "f");
  EXPECT_EQ(a.type, Host::FileType::Regular);
  EXPECT_EQ(std::pair(b.device, b.inode), std::pair(a.device, a.inode));
  EXPECT_EQ(std::pair(facts.device, facts.inode), std::pair(a.device, a.inode));
  EXPECT_EQ(byPath.type, a.type);
  EXPECT_EQ(std::pair(byPath.device, byPath.inode), std::pair(a.device, a.inode));
  const Host::FileFacts other = host.FactsOf(dir / "g");
  EXPECT_EQ(other.type, Host::FileType::Regular);
  EXPECT_NE(std::pair(other.device, other.inode), std::pair(a.device, a.inode));
  host.Close(again);
  host.Close(fd);
  EXPECT_TRUE(host.Read(fd, buffer, sizeof buffer).refusal);
}

// Windows' codes are MS-DOS's statuses as they stand; its words are its own.
TEST(Win32Host, CodesAreTheStatusesInTheSystemsWords) {
  struct CodeCase {
    unsigned long code;
    int status;
  };
  const CodeCase cases[] = {
      {ERROR_FILE_NOT_FOUND, 2}, {ERROR_PATH_NOT_FOUND, 3}, {ERROR_ACCESS_DENIED, 5},
      {ERROR_SHARING_VIOLATION, 32}, {ERROR_NO_DATA, 232}, {ERROR_INVALID_NAME, 123},
      // A failure that left no code is a failure still.
      {0, 31},
  };
  for (const CodeCase& c : cases) {
    const HostRefusal refusal = RefusalOfSystemCode(c.code);
    EXPECT_EQ(refusal.status, c.status) << c.code;
    EXPECT_EQ(refusal.systemCode, static_cast<int>(c.code));
  }
  // The system's own table, one text a code.
  Host host;
  const std::string missing = host.RefusalText(RefusalOfSystemCode(ERROR_FILE_NOT_FOUND));
  const std::string denied = host.RefusalText(RefusalOfSystemCode(ERROR_ACCESS_DENIED));
  EXPECT_NE(missing, denied);
  EXPECT_EQ(missing.rfind("system error", 0), std::string::npos) << missing;
  EXPECT_EQ(denied.rfind("system error", 0), std::string::npos) << denied;
  // Not the system's text for code 0, which is that all went well.
  EXPECT_EQ(host.RefusalText(RefusalOfSystemCode(0)), "no reason given");
}

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    HANDLE r, w;
    if (!::CreatePipe(&r, &w, nullptr, 0)) return;
    read = ::_open_osfhandle(reinterpret_cast<intptr_t>(r), _O_RDONLY | _O_BINARY);
    write = ::_open_osfhandle(reinterpret_cast<intptr_t>(w), _O_WRONLY | _O_BINARY);
  }
  ~Pipe() {
    if (read >= 0) ::_close(read);
    if (write >= 0) ::_close(write);
  }
};

// A pipe's two ends are one file, two pipes are two, whatever the handle
// values; a write to a pipe whose reader has gone gives Windows' own code.
TEST(Win32Host, PipesAreKnownApart) {
  Host host;
  Pipe one, two;
  ASSERT_GE(one.read, 0);
  ASSERT_GE(two.read, 0);
  const Host::FileFacts oneRead = host.FactsOf(one.read), oneWrite = host.FactsOf(one.write);
  const Host::FileFacts twoWrite = host.FactsOf(two.write);
  EXPECT_EQ(oneWrite.type, Host::FileType::Pipe);
  EXPECT_FALSE(oneWrite.terminal);
  EXPECT_NE(std::pair(oneWrite.device, oneWrite.inode), std::pair(twoWrite.device, twoWrite.inode));
  (void)oneRead;

  EXPECT_EQ(host.Write(one.write, "ab", 2).bytes, 2u);
  char buffer[4];
  EXPECT_EQ(host.Read(one.read, buffer, sizeof buffer).bytes, 2u);
  ::_close(one.read);
  one.read = -1;
  const Host::Transfer gone = host.Write(one.write, "ab", 2);
  ASSERT_TRUE(gone.refusal);
  const int code = gone.refusal.status;
  EXPECT_TRUE(code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) << code;
  EXPECT_NE(host.RefusalText(gone.refusal), "");
  // The writer gone, the reader sees the end of the data.
  ::_close(two.write);
  two.write = -1;
  const Host::Transfer end = host.Read(two.read, buffer, sizeof buffer);
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_FALSE(end.refusal);
}

}  // namespace

#endif
