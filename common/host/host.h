#pragma once

#include <cstddef>
#include <string>

// Everything the programs ask of the operating system goes through here, so
// that tests can put refused reads, short reads and failing writes in its place.
class Host {
 public:
  virtual ~Host() = default;

  // Opens an existing file for reading only. Gives the descriptor, or -errno:
  // -EISDIR for a directory, -ENOTDIR when a directory on the path is missing.
  virtual int OpenForReading(const std::string& path);
  // Bytes delivered (0 at the end) or -errno; EINTR is passed on to the caller.
  virtual long Read(int fd, void* buffer, std::size_t count);
  // Bytes written or -errno.
  virtual long Write(int fd, const void* buffer, std::size_t count);
  virtual bool IsTerminal(int fd);
  // The regular file in the current directory named exactly `name`, or else
  // the single one whose name differs from it only in letter case.
  virtual bool FindInCurrentDirectory(const std::string& name, std::string& found);
};

Host& CurrentHost();
// Puts `host` in place of the real one; nullptr puts the real one back.
void InstallHost(Host* host);

// The MS-DOS error code of the same meaning as a host errno.
int HostCodeFromErrno(int error);

// Standard descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;
