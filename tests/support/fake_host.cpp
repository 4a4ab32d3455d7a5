/*
 * Serves the Host calls from strings and maps held in the object. OpenForReading ties a new
 * descriptor to a file's content, and Read then moves that descriptor's own position along it.
 * TypeOf and FactsOf answer from the same maps, so what a test lays out must be in place before
 * the code under test asks.
 */
#include "fake_host.h"

#include <cstring>
#include <iterator>

namespace {
// The device of the files, and of the terminals and pipes.
constexpr std::uint64_t kDisk = 2;
constexpr std::uint64_t kDevices = 1;
}  // namespace

void FakeHost::AddFile(const std::string& path, std::string content) {
  files_[path] = std::move(content);
  // The first path added gets number 100, the next 101. Adding a path again replaces its content
  // but keeps its number, so it still counts as the same file.
  if (!inodes_.count(path)) inodes_[path] = nextInode_++;
}

void FakeHost::SetStandardFile(int fd, const std::string& path) {
  // The map's at throws when the path was never added, so AddFile has to come first.
  identities_[fd] = {FileType::Regular, kDisk, inodes_.at(path)};
}

void FakeHost::SetTerminalInput(std::vector<std::string> chunks) {
  terminalChunks_ = std::move(chunks);
  nextChunk_ = 0;
  // This flag makes Read deliver chunks, while the entry in terminals_ makes FactsOf report a
  // terminal. SetTerminal changes only the second.
  terminalInput_ = true;
  terminals_[kStandardInput] = true;
}

int FakeHost::ReadsOn(int fd) const {
  auto it = reads_.find(fd);
  return it == reads_.end() ? 0 : it->second;
}

Host::Opening FakeHost::OpenForReading(const std::string& path) {
  if (directories_.count(path)) return {-1, {}, fake_refusal::kAFolder};
  auto it = files_.find(path);
  if (it == files_.end()) {
    const std::size_t slash = path.find_last_of('/');
    // For a/b/c the folder looked up is a/b. A plain name, or one whose last slash comes first as
    // in /c, has no folder to look up and is refused as kNoFile.
    const bool folderMissing = slash != std::string::npos && slash > 0 &&
                               FakeHost::TypeOf(path.substr(0, slash)) != FileType::Directory;
    return {-1, {}, folderMissing ? fake_refusal::kNoFolder : fake_refusal::kNoFile};
  }
  int fd = nextFd_++;
  // The pointer stays good while further files are added, because std::map does not move its
  // elements. The facts are fixed here, so a later SetPathIdentity leaves this descriptor as it
  // was.
  open_[fd] = OpenFile{&it->second, FactsOf(path)};
  return {fd, FactsOf(fd), {}};
}

Host::Transfer FakeHost::Read(int fd, void* buffer, std::size_t count) {
  // Counted before anything can fail, so refused reads and reads at the end of input show in
  // ReadsOn too.
  int number = ++reads_[fd];
  if (maxRead != 0 && count > maxRead) count = maxRead;

  if (fd == kStandardInput && terminalInput_) {
    if (nextChunk_ == terminalChunks_.size()) return {};
    std::string& chunk = terminalChunks_[nextChunk_];
    // A chunk longer than the buffer is spread over several reads: "ab\n" read 2 bytes at a time
    // gives "ab", then "\n". An empty chunk gives one read of 0 bytes, and the read after it goes
    // on to the next chunk.
    std::size_t n = chunk.size() < count ? chunk.size() : count;
    std::memcpy(buffer, chunk.data(), n);
    chunk.erase(0, n);
    if (chunk.empty()) ++nextChunk_;
    return {n, {}};
  }
  const std::string* content;
  std::size_t* position;
  if (fd == kStandardInput) {
    content = &stdin_;
    position = &stdinPosition_;
  } else if (fd == kStandardError) {
    content = &stderr_;
    position = &stderrPosition_;
  } else {
    auto it = open_.find(fd);
    if (it == open_.end()) return {0, fake_refusal::kBadHandle};
    // Only the read with exactly this number fails. The position does not move, so the next read
    // delivers the bytes this one would have.
    if (refuseReadNumber != 0 && number == refuseReadNumber) return {0, readRefusal};
    content = it->second.content;
    position = &it->second.position;
  }
  std::size_t left = content->size() - *position;
  std::size_t n = left < count ? left : count;
  std::memcpy(buffer, content->data() + *position, n);
  *position += n;
  return {n, {}};
}

Host::Transfer FakeHost::Write(int fd, const void* buffer, std::size_t count) {
  const char* bytes = static_cast<const char*>(buffer);
  if (fd == kStandardError) {
    err_.append(bytes, count);
    return {count, {}};
  }
  if (fd != kStandardOutput) return {0, fake_refusal::kBadHandle};
  if (count == 0) return {};
  // The write that meets the limit is cut short and only the next is refused: with a limit of 10
  // and 8 bytes held, a write of 5 takes 2.
  if (out_.size() >= writeLimit) return {0, writeRefusal};
  std::size_t room = writeLimit - out_.size();
  std::size_t n = count < room ? count : room;
  out_.append(bytes, n);
  return {n, {}};
}

std::string FakeHost::RefusalText(HostRefusal refusal) {
  // Indexed by systemCode, so the order must follow the codes in fake_refusal; entry 0 serves a
  // refusal that carries no code.
  static constexpr const char* kWords[] = {
      "no reason given",     "no such file",      "no such folder",    "too many files open",
      "permission denied",   "is a folder",       "bad handle",        "the disk cannot be read",
      "the disk is full",    "the reader has gone",
  };
  const int code = refusal.systemCode;
  return code >= 0 && code < static_cast<int>(std::size(kWords)) ? kWords[code] : "unknown refusal";
}

Host::FileType FakeHost::TypeOf(const std::string& path) {
  if (auto it = pathIdentities_.find(path); it != pathIdentities_.end()) return it->second.type;
  // Asked before files_, because AddSpecialFile enters the path in both.
  if (special_.count(path)) return FileType::Other;
  if (files_.count(path)) return FileType::Regular;
  if (directories_.count(path)) return FileType::Directory;
  return FileType::Missing;
}

Host::FileFacts FakeHost::FactsOf(int fd) {
  FileFacts facts;
  if (auto it = open_.find(fd); it != open_.end()) {
    facts = it->second.facts;
    // A file's size is known, as a real one's is.
    if (facts.type == FileType::Regular)
      facts.bytesLeft = static_cast<std::int64_t>(it->second.content->size() - it->second.position);
  } else if (auto set = identities_.find(fd); set != identities_.end()) facts = set->second;
  else if (fd == kStandardInput) facts = {FileType::Other, kDevices, 1};
  else if (fd == kStandardOutput || fd == kStandardError) facts = {FileType::Other, kDevices, 2};
  auto terminal = terminals_.find(fd);
  // Overwrites whatever terminal flag the facts given to SetIdentity or SetPathIdentity held.
  facts.terminal = terminal != terminals_.end() && terminal->second;
  return facts;
}

Host::FileFacts FakeHost::FactsOf(const std::string& path) {
  if (auto it = pathIdentities_.find(path); it != pathIdentities_.end()) return it->second;
  if (directories_.count(path)) return {FileType::Directory, kDisk, 0};
  if (!files_.count(path)) return {};
  return {special_.count(path) ? FileType::Other : FileType::Regular, kDisk, inodes_.at(path)};
}

HostRefusal FakeHost::List(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  if (listingRefusal) return listingRefusal;
  if (directory != "." && !directories_.count(directory)) return fake_refusal::kNoFolder;
  const std::string prefix = directory == "." ? "" : directory + "/";
  auto add = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) return;
    const std::string rest = path.substr(prefix.size());
    // Only direct entries are listed: for "d", the path d/x gives x, while d/e/y is passed over
    // and e shows only if d/e was added as a directory.
    if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
  };
  for (const auto& [path, content] : files_) add(path);
  for (const std::string& path : directories_) add(path);
  return {};
}
