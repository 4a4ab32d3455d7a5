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

  // What an open descriptor is, in one look: its type; which file it is
  // (two descriptors with the same type, device and inode reach the same
  // file, terminal or pipe; a block device is known by its device number
  // alone, inode 0, whichever node opened it); whether it is a terminal.
  // Type Missing when the descriptor cannot be looked at.
  struct FileFacts {
    FileType type = FileType::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool terminal = false;
  };

  // Opens an existing file for reading only. Gives the descriptor, and in
  // `facts` what it is, or -errno as the system gives it; a directory is
  // refused with -EISDIR.
  virtual int OpenForReading(const std::string& path, FileFacts& facts);
  virtual void Close(int fd);
  // Bytes delivered (0 at the end) or -errno; EINTR is passed on to the caller.
  virtual long Read(int fd, void* buffer, std::size_t count);
  // Bytes written or -errno.
  virtual long Write(int fd, const void* buffer, std::size_t count);
  // Write, except that a pipe whose reader has gone gives -EPIPE instead of
  // ending the run by SIGPIPE.
  long WriteWithoutSignal(int fd, const void* buffer, std::size_t count);
  // Asks for a pipe's buffer of at least `bytes`, where the system allows
  // it; nothing happens to a descriptor that is not a pipe.
  virtual void WidenPipe(int fd, std::size_t bytes);
  // How many processors this process may run on (at least 1).
  virtual unsigned Processors();
  // What `path` names (Missing also when it cannot be looked at).
  virtual FileType TypeOf(const std::string& path);
  virtual FileFacts FactsOf(int fd);
  // The same for what `path` names (never a terminal: nothing is open).
  virtual FileFacts FactsOf(const std::string& path);
  // The names in a directory, "." and ".." left out: 0, or -errno when the
  // directory cannot be listed.
  virtual int List(const std::string& directory, std::vector<std::string>& names);
};

// The operating system itself, for a run of the built program.
Host& SystemHost();

// The MS-DOS error code of the same meaning as a host errno.
int HostCodeFromErrno(int error);

// Standard descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;
