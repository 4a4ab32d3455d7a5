// The short-name variant has no 16-bit block counter: files of more than
// 65535 blocks of 512 bytes read to their end like any other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "direct_calls.h"
#include "input/line_reader.h"
#include "input/record_reader.h"

namespace {

constexpr std::uint64_t kPastTheOldLimit = std::uint64_t{65535} * 512 + 4099;
constexpr std::uint64_t kNone = ~std::uint64_t{0};

// One file, made up as it is read: line i is the letter 'a' + i % 26, then
// CR LF, so that the bytes say where in the file they stand.
class LongFileHost : public FakeHost {
 public:
  Opening OpenForReading(const std::string& path) override {
    if (path != "LONG.TXT") return {-1, {}, fake_refusal::kNoFile};
    return {40, {FileType::Regular, 2, 40}, {}};
  }
  void Close(int) override {}
  FileType TypeOf(const std::string& path) override {
    return path == "LONG.TXT" ? FileType::Regular : FileType::Missing;
  }
  FileFacts FactsOf(const std::string& path) override {
    return path == "LONG.TXT" ? FileFacts{FileType::Regular, 2, 40} : FileFacts{};
  }
  using FakeHost::FactsOf;
  Transfer Read(int fd, void* buffer, std::size_t count) override {
    if (fd != 40) return FakeHost::Read(fd, buffer, count);
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t n = 0;
    for (; n < count && position_ < kPastTheOldLimit; ++n, ++position_) bytes[n] = ByteAt(position_);
    return {n, {}};
  }
  static unsigned char ByteAt(std::uint64_t at) {
    switch (at % 3) {
      case 0: return static_cast<unsigned char>('a' + (at / 3) % 26);
      case 1: return '\r';
      default: return '\n';
    }
  }

 private:
  std::uint64_t position_ = 0;
};

BoundedString Name() {
  BoundedString name(64);
  name.Assign("LONG.TXT");
  return name;
}

TEST(LongInput, ShortNameRecordsReadPastTheOldBlockLimit) {
  LongFileHost host;
  RunState run(host, "", {.blockSize = 512});
  RecordReader reader(run.input, kShortNameLayer, 2);
  reader.Open(Name());
  std::uint64_t at = 0;
  std::uint64_t firstWrong = kNone;  // one failure message, not millions
  while (!reader.AtEnd()) {
    const unsigned char* record = reader.Current();
    const bool right = record[0] == LongFileHost::ByteAt(at) &&
                       record[1] == (at + 1 < kPastTheOldLimit ? LongFileHost::ByteAt(at + 1) : 0);
    if (!right && firstWrong == kNone) firstWrong = at;
    at += 2;
    reader.Advance();
  }
  EXPECT_EQ(firstWrong, kNone) << "the record at byte " << firstWrong << " differs from the file";
  EXPECT_EQ(at, kPastTheOldLimit + 1);  // the last record is partial
}

TEST(LongInput, ShortNameLinesReadPastTheOldBlockLimit) {
  LongFileHost host;
  RunState run(host, "", {.blockSize = 512});
  LineReader reader(run.input, kShortNameLayer);
  reader.Open(Name());
  BoundedString line(132);
  std::uint64_t lines = 0;
  std::uint64_t firstWrong = kNone;
  while (!reader.AtEnd()) {
    reader.ReadLine(line, 132);
    reader.SkipLine();
    if (firstWrong == kNone && !(line.Size() == 1 && line[0] == 'a' + lines % 26)) firstWrong = lines;
    ++lines;
  }
  EXPECT_EQ(firstWrong, kNone) << "line " << firstWrong << " (from 0) differs from the file";
  EXPECT_EQ(lines, (kPastTheOldLimit + 2) / 3);
}

}  // namespace
