#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Everything the programs ask of the operating system goes through here, so
// that tests can put refused reads, short reads and failing writes in its
// place. It gives facts only; the rules built on them live in the file layers.
class Host {
 public:
  virtual ~Host() = default;

  // Pipe: a pipe or a FIFO. Other: a terminal or another character device,
  // a socket.
  enum class FileType { Missing, Regular, Directory, Pipe, BlockDevice, Other };

  // Which file an open descriptor is: two descriptors with the same type,
  // device and inode reach the same file, terminal or pipe. A block device
  // is known by its device number alone (inode 0), whichever node opened
  // it. Missing when the descriptor cannot be looked at.
  struct FileIdentity {
    FileType type = FileType::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
  };

  // Opens an existing file for reading only. Gives the descriptor, or -errno
  // as the system gives it; a directory is refused with -EISDIR.
  virtual int OpenForReading(const std::string& path);
  virtual void Close(int fd);
  // Bytes delivered (0 at the end) or -errno; EINTR is passed on to the caller.
  virtual long Read(int fd, void* buffer, std::size_t count);
  // Bytes written or -errno.
  virtual long Write(int fd, const void* buffer, std::size_t count);
  // Write, except that a pipe whose reader has gone gives -EPIPE instead of
  // ending the run by SIGPIPE.
  long WriteWithoutSignal(int fd, const void* buffer, std::size_t count);
  virtual bool IsTerminal(int fd);
  // Asks for a pipe's buffer of at least `bytes`, where the system allows
  // it; nothing happens to a descriptor that is not a pipe.
  virtual void WidenPipe(int fd, std::size_t bytes);
  // How many processors this process may run on (at least 1).
  virtual unsigned Processors();
  // What `path` names (Missing also when it cannot be looked at), or what
  // an open descriptor reads from.
  virtual FileType TypeOf(const std::string& path);
  virtual FileType TypeOf(int fd);
  // The same for a descriptor, or for what `path` names.
  virtual FileIdentity IdentityOf(int fd);
  virtual FileIdentity IdentityOf(const std::string& path);
  // The names in a directory, "." and ".." left out: 0, or -errno when the
  // directory cannot be listed.
  virtual int List(const std::string& directory, std::vector<std::string>& names);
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
