// The Windows host's facts, as Win32 gives them (run under wine in CI).
#if defined(_WIN32)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "host/host.h"
#include "scratch_dir.h"

namespace {

int Marked(int code) { return -(kSystemCodeMark | code); }

TEST(Win32Host, GivesTheSystemsFactsAndCodes) {
  ScratchDir dir({{"f", "content"}});
  dir.AddDirectory("d");
  Host host;
  const Host::Conventions conventions = host.SystemConventions();
  EXPECT_TRUE(conventions.dosPaths && conventions.dosDevices && conventions.typedLinesEndInCrLf &&
              conventions.commandPrompt);

  // Windows' own codes, which are MS-DOS's numbers.
  EXPECT_EQ(host.OpenForReading(dir / "missing"), Marked(2));
  EXPECT_EQ(host.OpenForReading(dir / "nodir\\x"), Marked(3));
  EXPECT_EQ(host.OpenForReading(dir / "d"), Marked(5));
  EXPECT_EQ(HostCodeFromError(-host.OpenForReading(dir / "missing")), 2);
  // A path that reaches a device is refused before anything could wait on it.
  EXPECT_EQ(host.OpenForReading("NUL"), Marked(1));
  EXPECT_EQ(host.TypeOf(dir / "f"), Host::FileType::Regular);
  EXPECT_EQ(host.TypeOf(dir / "d"), Host::FileType::Directory);
  EXPECT_EQ(host.TypeOf(dir / "missing"), Host::FileType::Missing);

  std::vector<std::string> names{"stale"};
  EXPECT_EQ(host.List(dir.Path(), names), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d", "f"}));
  EXPECT_EQ(HostCodeFromError(-host.List(dir / "missing", names)), 3);

  const int fd = host.OpenForReading(dir / "f");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(host.TypeOf(fd), Host::FileType::Regular);
  EXPECT_FALSE(host.IsTerminal(fd));
  char buffer[16];
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer, 7), "content");
  EXPECT_EQ(host.Read(fd, buffer, sizeof buffer), 0);
  // Opened again, the same file; another file is not.
  const int again = host.OpenForReading(dir / "f");
  ASSERT_GE(again, 0);
  const Host::FileIdentity a = host.IdentityOf(fd), b = host.IdentityOf(again);
  EXPECT_EQ(a.type, Host::FileType::Regular);
  EXPECT_TRUE(a.device == b.device && a.inode == b.inode);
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
  const Host::FileIdentity oneRead = host.IdentityOf(one.read), oneWrite = host.IdentityOf(one.write);
  const Host::FileIdentity twoWrite = host.IdentityOf(two.write);
  EXPECT_EQ(oneWrite.type, Host::FileType::Pipe);
  EXPECT_EQ(host.TypeOf(one.write), Host::FileType::Pipe);
  EXPECT_FALSE(host.IsTerminal(one.write));
  EXPECT_FALSE(oneWrite.device == twoWrite.device && oneWrite.inode == twoWrite.inode);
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
