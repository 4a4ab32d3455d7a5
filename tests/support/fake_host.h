#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"

// A host made of memory: files and directories that tests lay out, standard
// input from a string, captured standard output and error, and faults on
// demand.
class FakeHost : public Host {
 public:
  void AddFile(const std::string& path, std::string content) { files_[path] = std::move(content); }
  void AddDirectory(const std::string& path) { directories_.insert(path); }
  // A file that is neither regular nor a directory (a FIFO, a device): it
  // reads like a file, and TypeOf says Other.
  void AddSpecialFile(const std::string& path, std::string content) {
    AddFile(path, std::move(content));
    special_.insert(path);
  }

  // Standard input. As a terminal, each read delivers at most one line, up
  // to and including its LF, as a terminal in canonical mode does; an empty
  // chunk stands for Ctrl-D.
  void SetStandardInput(std::string content) { stdin_ = std::move(content); }
  void SetTerminalInput(std::vector<std::string> chunks);
  void SetTerminal(int fd, bool terminal) { terminals_[fd] = terminal; }
  // Standard error read as a device, as a terminal's can be.
  void SetErrorInput(std::string content) { stderr_ = std::move(content); }

  // Faults. Reads are counted per descriptor from 1 (opened files get
  // descriptors from 10 on, in the order they are opened).
  std::size_t maxRead = 0;      // deliver at most this many bytes a read (0: no cap)
  bool interruptEveryOtherRead = false;  // -EINTR before each real read
  int refuseReadNumber = 0;     // that read of every file is refused...
  int refuseReadError = 5;      // ...with this errno (EIO)
  std::size_t writeLimit = static_cast<std::size_t>(-1);  // bytes standard output takes
  int writeError = 28;          // errno once the limit is reached (ENOSPC)

  int refuseListing = 0;        // errno that listing a directory gives (0: none)

  const std::string& Out() const { return out_; }
  const std::string& Err() const { return err_; }
  int ReadsOn(int fd) const;
  // Descriptors of opened files that have not been closed.
  std::size_t OpenCount() const { return open_.size(); }

  int OpenForReading(const std::string& path) override;
  void Close(int fd) override { open_.erase(fd); }
  long Read(int fd, void* buffer, std::size_t count) override;
  long Write(int fd, const void* buffer, std::size_t count) override;
  bool IsTerminal(int fd) override;
  FileType TypeOf(const std::string& path) override;
  FileType TypeOf(int fd) override;
  int List(const std::string& directory, std::vector<std::string>& names) override;

 private:
  struct OpenFile {
    const std::string* content;
    std::size_t position = 0;
  };
  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
  std::set<std::string> special_;
  std::string stdin_;
  std::size_t stdinPosition_ = 0;
  std::string stderr_;
  std::size_t stderrPosition_ = 0;
  std::vector<std::string> terminalChunks_;
  std::size_t nextChunk_ = 0;
  bool terminalInput_ = false;
  std::map<int, bool> terminals_;
  std::map<int, OpenFile> open_;
  std::map<int, int> reads_;
  std::map<int, bool> interrupted_;
  int nextFd_ = 10;
  std::string out_;
  std::string err_;
};
