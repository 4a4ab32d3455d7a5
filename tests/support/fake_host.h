#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

// The refusals the fake host gives, each the MS-DOS status a host would
// map its system's error to, with a code of the fake's own that its
// RefusalText puts in words.
namespace fake_refusal {
inline constexpr HostRefusal kNoFile{dos_status::kFileNotFound, 1};
inline constexpr HostRefusal kNoFolder{dos_status::kPathNotFound, 2};
inline constexpr HostRefusal kTooManyOpen{dos_status::kTooManyOpenFiles, 3};
inline constexpr HostRefusal kDenied{dos_status::kAccessDenied, 4};
inline constexpr HostRefusal kAFolder{dos_status::kAccessDenied, 5};
inline constexpr HostRefusal kBadHandle{dos_status::kInvalidHandle, 6};
inline constexpr HostRefusal kHardData{dos_status::kReadFault, 7};
inline constexpr HostRefusal kDiskFull{dos_status::kGeneralFailure, 8};
inline constexpr HostRefusal kReaderGone{dos_status::kGeneralFailure, 9};
}  // namespace fake_refusal

// What the Windows host says of its system: cmd.exe's names, devices and
// line ends.
inline Host::Conventions CmdExeConventions() {
  Host::Conventions c;
  c.dosPaths = c.dosDevices = c.typedLinesEndInCrLf = c.commandPrompt = true;
  return c;
}

// A host made of memory: files and directories that tests lay out, standard
// input from a string, captured standard output and error, and faults on
// demand.
class FakeHost : public Host {
 public:
  void AddFile(const std::string& path, std::string content);
  void AddDirectory(const std::string& path) { directories_.insert(path); }
  // A file that is neither regular nor a directory (a FIFO, a device): it
  // reads like a file, and TypeOf says Other.
  void AddSpecialFile(const std::string& path, std::string content) {
    AddFile(path, std::move(content));
    special_.insert(path);
  }

  // The file at `path` (added already) is of another kind, as `facts`
  // say: a FIFO or a block device that a standard descriptor may be too.
  // It reads as a file does.
  void SetPathIdentity(const std::string& path, FileFacts facts) { pathIdentities_[path] = facts; }

  // Standard input. As a terminal, each read delivers at most one line, up
  // to and including its LF, as a terminal in canonical mode does; an empty
  // chunk stands for Ctrl-D.
  void SetStandardInput(std::string content) { stdin_ = std::move(content); }
  void SetTerminalInput(std::vector<std::string> chunks);
  void SetTerminal(int fd, bool terminal) { terminals_[fd] = terminal; }
  // Standard error read as a device, as a terminal's can be.
  void SetErrorInput(std::string content) { stderr_ = std::move(content); }

  // Which file each standard descriptor is. Unless set, standard input is a
  // terminal of its own, and standard output and standard error share
  // another, so that a failure report shows once.
  void SetIdentity(int fd, FileFacts identity) { identities_[fd] = identity; }
  // The standard descriptor `fd` is the file at `path` (added already), as
  // `>> path` or `< path` makes it; its bytes stay as the test set them.
  void SetStandardFile(int fd, const std::string& path);
  // Standard error somewhere of its own (a file, another terminal).
  void SeparateStandardError() { SetIdentity(kStandardError, {FileType::Other, 1, 3}); }

  // Faults. Reads are counted per descriptor from 1 (opened files get
  // descriptors from 10 on, in the order they are opened).
  std::size_t maxRead = 0;      // deliver at most this many bytes a read (0: no cap)
  int refuseReadNumber = 0;     // that read of every file is refused...
  HostRefusal readRefusal = fake_refusal::kHardData;  // ...so
  std::size_t writeLimit = static_cast<std::size_t>(-1);  // bytes standard output takes
  HostRefusal writeRefusal = fake_refusal::kDiskFull;     // once the limit is reached

  HostRefusal listingRefusal{};  // what listing a directory gives (none: it lists)

  const std::string& Out() const { return out_; }
  const std::string& Err() const { return err_; }
  int ReadsOn(int fd) const;
  // Descriptors of opened files that have not been closed.
  std::size_t OpenCount() const { return open_.size(); }

  // POSIX's unless a test sets Windows' own, whatever the system running it.
  Conventions conventions;
  Conventions SystemConventions() const override { return conventions; }
  bool CommandTail(std::string&) override { return false; }

  // A missing file whose folder is missing too is refused as kNoFolder.
  Opening OpenForReading(const std::string& path) override;
  void Close(int fd) override { open_.erase(fd); }
  Transfer Read(int fd, void* buffer, std::size_t count) override;
  Transfer Write(int fd, const void* buffer, std::size_t count) override;
  // The words of the refusals above, the same on every system.
  std::string RefusalText(HostRefusal refusal) override;
  void WidenPipe(int fd, std::size_t bytes) override { widened.emplace_back(fd, bytes); }
  // As many as a machine that gains from the output thread has.
  unsigned processors = 4;
  unsigned Processors() override { return processors; }
  std::vector<std::pair<int, std::size_t>> widened;  // the pipes asked to grow, in order
  FileType TypeOf(const std::string& path) override;
  // Type and identity as set (or the defaults above); terminal as set by
  // SetTerminal or SetTerminalInput.
  FileFacts FactsOf(int fd) override;
  FileFacts FactsOf(const std::string& path) override;
  HostRefusal List(const std::string& directory, std::vector<std::string>& names) override;

 private:
  struct OpenFile {
    const std::string* content;
    FileFacts facts;
    std::size_t position = 0;
  };
  std::map<std::string, std::string> files_;
  std::map<std::string, std::uint64_t> inodes_;
  std::uint64_t nextInode_ = 100;
  std::map<int, FileFacts> identities_;
  std::map<std::string, FileFacts> pathIdentities_;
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
  int nextFd_ = 10;
  std::string out_;
  std::string err_;
};
