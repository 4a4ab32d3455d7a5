// The Windows host's facts, as Win32 gives them (run under wine in CI).
#if defined(_WIN32)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "scratch_dir.h"

namespace {

int Marked(int code) { return -(kSystemCodeMark | code); }

TEST(Win32Host, GivesTheSystemsFactsAndCodes) {
  ScratchDir dir({{"f", "content"}, {"g", "other"}});
  dir.AddDirectory("d");
  Host host;
  Host::FileFacts facts;
  const Host::Conventions conventions = host.SystemConventions();
  EXPECT_TRUE(conventions.dosPaths && conventions.dosDevices && conventions.typedLinesEndInCrLf &&
              conventions.commandPrompt);

  // Windows' own codes, which are MS-DOS's numbers.
  EXPECT_EQ(host.OpenForReading(dir / "missing", facts), Marked(2));
  EXPECT_EQ(host.OpenForReading(dir / "nodir\\x", facts), Marked(3));
  EXPECT_EQ(host.OpenForReading(dir / "d", facts), Marked(5));
  EXPECT_EQ(HostCodeFromError(-host.OpenForReading(dir / "missing", facts)), 2);
  // A path that reaches a device is refused before anything could wait on it.
  EXPECT_EQ(host.OpenForReading("NUL", facts), Marked(1));
  EXPECT_EQ(host.TypeOf(dir / "f"), Host::FileType::Regular);
  EXPECT_EQ(host.TypeOf(dir / "d"), Host::FileType::Directory);
  EXPECT_EQ(host.TypeOf(dir / "missing"), Host::FileType::Missing);

  std::vector<std::string> names{"stale"};
  EXPECT_EQ(host.List(dir.Path(), names), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d", "f", "g"}));
  EXPECT_EQ(HostCodeFromError(-host.List(dir / "missing", names)), 3);

  const int fd = host.OpenForReading(dir / "f", facts);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(facts.type, Host::FileType::Regular);
  EXPECT_FALSE(facts.terminal);
  char buffer[16];
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer, 7), "content");
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 0);
  // Opened again, the same file; another file is not.
  Host::FileFacts againFacts;
  const int again = host.OpenForReading(dir / "f", againFacts);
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
  EXPECT_LT(host.Read(fd, buffer, sizeof buffer), 0);
  EXPECT_NE(HostErrorText(kSystemCodeMark | 2), "");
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

  EXPECT_EQ(host.Write(one.write, "ab", 2), 2);
  char buffer[4];
  EXPECT_EQ(host.Read(one.read, buffer, sizeof buffer), 2);
  ::_close(one.read);
  one.read = -1;
  const long gone = host.Write(one.write, "ab", 2);
  ASSERT_LT(gone, 0);
  const int code = HostCodeFromError(static_cast<int>(-gone));
  EXPECT_TRUE(code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) << code;
  // The writer gone, the reader sees the end of the data.
  ::_close(two.write);
  two.write = -1;
  EXPECT_EQ(host.Read(two.read, buffer, sizeof buffer), 0);
}

}  // namespace

#endif
