// Faults put in through the host layer, with the programs run in this
// process: refused reads at chosen blocks, reads that deliver little,
// standard output that fails, standard input that is at its end
// or refuses to be read, files that shrink or vanish while they are read,
// and a file of more than 4 GiB.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "command/command.h"
#include "direct_calls.h"
#include "dump_banners.h"
#include "fake_host.h"
#include "host/host.h"
#include "in_process.h"
#include "input/byte_source.h"
#include "niblo.h"
#include "output/output.h"
#include "program_bodies.h"
#include "program_runner.h"
#include "random_data.h"
#include "report/failure_report.h"
#include "report/run_program.h"
#include "same_bytes.h"

namespace {

// Lines of ten bytes: "a", tab, "b", tab, "cdef", CR, LF.
std::string TabbedText(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "a\tb\tcdef\r\n";
  return text;
}

// The output of a run without faults on `file`, named DATA.BIN.
std::string Clean(const ProgramBody& p, const std::string& file, std::size_t blockSize = 512) {
  FakeHost host;
  host.AddFile("DATA.BIN", file);
  RunResult r = RunInProcess(host, " DATA.BIN", p.body, p.location, blockSize);
  EXPECT_EQ(r.status, 0) << p.name;
  return r.out;
}

// The clean output of the first `records` records, cut where the dump loop
// stops: before the two closing line ends.
std::string DumpedUpTo(const ProgramBody& p, const std::string& file, std::size_t records) {
  std::string out = Clean(p, file.substr(0, records * p.recordLength));
  EXPECT_EQ(out.substr(out.size() - 4), "\r\n\r\n");
  return out.substr(0, out.size() - 4);
}

std::string HardDataReport(const ProgramBody& p, int statement) {
  return FailureReport("Hard data error in file DATA.BIN", 1030, 30, p.location ? statement : 0);
}

// --- Refused reads -----------------------------------------------------

struct RefusedRead {
  const ProgramBody* program;
  std::size_t blockSize;
  int refusedRead;      // which read of the file the host refuses
  std::size_t shown;    // records (lines for spral) written before the report
  std::string label;    // the label of the line that the refused read was to continue
};

// A file of 1500 bytes read in blocks: the first read of the file (made by
// the opening, which reads the first record), one in the middle, the one
// that brings the last block, and the one that would find the end.
TEST(FaultInjection, RefusedReadKeepsWhatWasShownAndReportsAfterIt) {
  const std::string binary = RandomBytes(1500, 7);
  const std::string text = TabbedText(150);
  const std::vector<RefusedRead> cases = {
      // The byte whose Advance fails is not shown: it is the last of the block before.
      {&kNibloBody, 512, 1, 0, ""},
      {&kNibloBody, 512, 2, 511, ""},
      {&kNibloBody, 512, 3, 1023, ""},
      {&kNibloBody, 512, 4, 1499, ""},
      // That byte would open a line: its label is already out.
      {&kNibloBody, 513, 2, 512, "\r\n  512 :0200|  "},
      {&kWorveBody, 512, 1, 0, ""},
      {&kWorveBody, 512, 2, 255, ""},
      {&kWorveBody, 512, 3, 511, ""},
      {&kWorveBody, 512, 4, 749, ""},
      {&kWorveBody, 18, 2, 8, "\r\n    8|  "},
      // A record split by the block boundary is not delivered.
      {&kWorveBody, 513, 2, 255, ""},
      {&kWorveShortBody, 512, 1, 0, ""},
      {&kWorveShortBody, 512, 2, 255, ""},
      {&kWorveShortBody, 512, 4, 749, ""},
      {&kWorveShortBody, 18, 2, 8, "\r\n    8|  "},
      // Lines of ten bytes: the line that the boundary cuts is not written.
      {&kSpralBody, 512, 1, 0, ""},
      {&kSpralBody, 512, 2, 51, ""},
      {&kSpralBody, 512, 3, 102, ""},
      {&kSpralBody, 512, 4, 150, ""},
      // A carriage return that ends a block ends its line: that line is complete.
      {&kSpralBody, 509, 2, 51, ""},
  };
  for (bool fast : {true, false}) {
    for (const RefusedRead& c : cases) {
      const ProgramBody& p = *c.program;
      SCOPED_TRACE(std::string(p.name) + " block " + std::to_string(c.blockSize) + " refused read " +
                   std::to_string(c.refusedRead) + (fast ? " fast" : " plain"));
      const std::string& file = p.Dump() ? binary : text;
      FakeHost host;
      host.AddFile("DATA.BIN", file);
      host.refuseReadNumber = c.refusedRead;
      RunResult r = RunInProcess(host, " DATA.BIN", p.body, p.location, {.blockSize = c.blockSize, .kernels = fast ? &MachineKernels() : &PlainKernels()});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "");
      const std::string before = p.Dump() ? DumpedUpTo(p, file, c.shown) + c.label
                                        : Clean(p, file.substr(0, c.shown * 10));
      const int statement = c.refusedRead == 1 ? 52 : 60;
      EXPECT_EQ(Shown(r.out), Shown(before + HardDataReport(p, statement)));
    }
  }
}

// The message follows the host's error: a refused read of another kind.
TEST(FaultInjection, RefusedReadNamesTheHostsError) {
  FakeHost host;
  host.AddFile("DATA.BIN", RandomBytes(100, 7));
  host.refuseReadNumber = 1;
  host.readRefusal = fake_refusal::kDenied;
  RunResult r = RunInProcess(host, " DATA.BIN", NibloRun, &niblo::Location());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(FailureReport("Protected file error in file DATA.BIN", 1005, 5, 52)), std::string::npos);
}

// A read refused after spral cut a line or read a line feed: what it found
// comes after the failure's own line; before either, nothing more.
TEST(FaultInjection, SpralTellsWhatItFoundBeforeARefusedRead) {
  const std::string cutLine = std::string(140, 'x') + "\r\n";
  const std::string lfLine = "a\nb\r\n";
  struct Case {
    std::string first512;
    std::string notice;
  };
  const Case cases[] = {
      {std::string(512, 'y'), ""},  // one line, whose end is never read
      {cutLine + std::string(512 - cutLine.size(), 'y'),
       "spral: 1 line cut at 132 characters or column 250, the first is line 1\n"},
      {"ok\r\n" + lfLine + std::string(512 - 4 - lfLine.size(), 'y'),
       "spral: 1 line feed without a carriage return, the first in line 2: for LF text use sed 's/$/\\r/' FILE | "
       "spral CON\n"},
  };
  for (bool fast : {true, false}) {
    for (const Case& c : cases) {
      for (bool separate : {true, false}) {
        FakeHost host;
        host.AddFile("DATA.TXT", c.first512 + "more\r\n");
        host.refuseReadNumber = 2;
        if (separate) host.SeparateStandardError();
        RunResult r = RunInProcess(host, " DATA.TXT", SpralRun, nullptr, {.blockSize = 512, .kernels = fast ? &MachineKernels() : &PlainKernels()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(FailureReport("Hard data error in file DATA.TXT", 1030, 30)), std::string::npos);
        // The report's line shows only where standard output does not.
        const std::string own = separate ? "test: Hard data error in file DATA.TXT (error code 1030)\n" : "";
        EXPECT_EQ(r.err, own + (c.notice.empty() ? "" : "test" + c.notice.substr(5))) << c.notice << fast;
      }
    }
  }
}

// Standard output refused the text: its line, then what spral found.
TEST(FaultInjection, SpralTellsWhatItFoundAfterOutputIsRefused) {
  for (bool fast : {true, false}) {
    FakeHost host;
    host.AddFile("DATA.TXT", "ab\r\n" + std::string(140, 'x') + "\r\nc\nd\r\n");
    host.writeLimit = 0;
    RunResult r = RunInProcess(host, " DATA.TXT", SpralRun, nullptr, {.blockSize = 512, .kernels = fast ? &MachineKernels() : &PlainKernels()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "test: cannot write to standard output: the disk is full\n"
              "test: 1 line cut at 132 characters or column 250, the first is line 2; 1 line feed without a carriage "
              "return, the first in line 3: for LF text use sed 's/$/\\r/' FILE | spral CON\n")
        << fast;
  }
}

// --- Reads and writes that move little ---------------------------------------

// Standard output that takes a few bytes a call.
class StutteringOutputHost : public FakeHost {
 public:
  Transfer Write(int fd, const void* buffer, std::size_t count) override {
    return FakeHost::Write(fd, buffer, fd == kStandardOutput && count > 3 ? 3 : count);
  }
};

struct Source {
  const char* what;
  std::string tail;
  bool fromStandardInput;  // the file's bytes come on standard input
  bool prompted;           // the name comes on standard input
};

TEST(FaultInjection, ShortReadsAndWritesChangeNothing) {
  // Odd sizes, CR, LF and byte 26 inside, across several blocks.
  std::string binary = RandomBytes(1337, 3);
  binary[511] = '\r';
  binary[512] = '\n';
  binary[700] = '\x1a';
  std::string text = TabbedText(40) + "x\ry\nz\r" + std::string(300, 'w') + "\r\n\tlast";
  const Source sources[] = {
      {"named", " DATA.BIN", false, false},
      {"prompted", "", false, true},
      {"CON", " CON", true, false},
  };
  for (const ProgramBody* program : kProgramBodies) {
    const ProgramBody& p = *program;
    const std::string& file = p.Dump() ? binary : text;
    for (const Source& s : sources) {
      if (!p.Dump() && s.prompted) continue;  // the expander never prompts
      std::string input = s.fromStandardInput ? file : s.prompted ? "DATA.BIN\r\n" : "";
      // For the expander, a ^Z on standard input ends its text there, as in a file.
      auto run = [&](FakeHost& host, std::size_t blockSize) {
        host.AddFile("DATA.BIN", file);
        host.SetStandardInput(input);
        return RunInProcess(host, s.tail, p.body, p.location, blockSize);
      };
      FakeHost plainHost;
      const RunResult expected = run(plainHost, 512);
      ASSERT_EQ(expected.status, 0) << p.name << " " << s.what;
      ASSERT_GT(expected.out.size(), 400u);

      struct Faults {
        const char* what;
        std::size_t blockSize, maxRead;
        bool stutteringOutput;
      };
      const Faults faults[] = {
          {"one byte a read", 512, 1, false},
          {"three bytes a read, blocks of 100", 100, 3, false},
          {"block size 1", 1, 0, false},
          {"stuttering output", 512, 0, true},
      };
      for (const Faults& f : faults) {
        SCOPED_TRACE(std::string(p.name) + ", " + s.what + ", " + f.what);
        StutteringOutputHost stuttering;
        FakeHost plain;
        FakeHost& host = f.stutteringOutput ? stuttering : plain;
        host.maxRead = f.maxRead;
        const RunResult r = run(host, f.blockSize);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, expected.err);  // spral's cut lines, found whatever the reads
        EXPECT_TRUE(SameBytes(r.out, expected.out));
      }
    }
  }
}

// --- Standard output that fails ----------------------------------------------

void ExpectOneErrorLine(const RunResult& r) {
  EXPECT_EQ(r.status, 1);
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

TEST(FaultInjection, FailingStandardOutputEndsWithOneLineOnStandardError) {
  // More output than the buffer holds, so that a write fails in the middle
  // of the run as well as at its end.
  constexpr std::size_t kBuffer = Output::kCapacity;
  const std::string binary = RandomBytes(kBuffer / 2, 7);
  const std::string text = TabbedText(kBuffer / 10);
  for (const ProgramBody* program : kProgramBodies) {
    const ProgramBody& p = *program;
    const std::string& file = p.Dump() ? binary : text;
    const std::string clean = Clean(p, file);
    ASSERT_GT(clean.size(), 2 * kBuffer);
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{100}, kBuffer, kBuffer + 1,
                              clean.size() - 1}) {
      SCOPED_TRACE(std::string(p.name) + " output takes " + std::to_string(limit) + " bytes");
      FakeHost host;
      host.AddFile("DATA.BIN", file);
      host.writeLimit = limit;
      RunResult r = RunInProcess(host, " DATA.BIN", p.body, p.location);
      ExpectOneErrorLine(r);
      // What got through is the start of the right output, and no report follows.
      EXPECT_TRUE(SameBytes(r.out, clean.substr(0, limit)));
    }
  }
}

TEST(FaultInjection, FailingStandardOutputAfterTheReportOrTheHelpIsStillAFailure) {
  {
    SCOPED_TRACE("read refused, then the report cannot be written");
    FakeHost host;
    host.AddFile("DATA.BIN", RandomBytes(2000, 7));
    host.refuseReadNumber = 2;
    host.writeLimit = 1000;
    ExpectOneErrorLine(RunInProcess(host, " DATA.BIN", NibloRun, &niblo::Location()));
  }
  for (const char* tail : {"", " /T4 FILE", " DATA.BIN /Tabc"}) {
    SCOPED_TRACE(std::string("spral with tail \"") + tail + "\"");
    FakeHost host;
    host.AddFile("DATA.BIN", "a\tb\r\n");
    host.writeLimit = 10;
    ExpectOneErrorLine(RunInProcess(host, tail, SpralRun));
  }
}

// A reader of standard output that went away (SIGPIPE ignored): the write
// error is told in the host's words, as cat tells it, and nothing more goes out.
TEST(FaultInjection, BrokenPipeIsToldOnce) {
  for (const ProgramBody* program : kProgramBodies) {
    const ProgramBody& p = *program;
    SCOPED_TRACE(p.name);
    FakeHost host;
    host.AddFile("DATA.BIN", p.Dump() ? RandomBytes(20000, 7) : TabbedText(3000));
    host.writeLimit = 5;
    host.writeRefusal = fake_refusal::kReaderGone;
    const int status = RunInProcess(host, " DATA.BIN", {p.name, p.body, [](Output&, const Host::Conventions&) {}, p.location});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host.Err(), std::string(p.name) + ": cannot write to standard output: the reader has gone\n");
    EXPECT_EQ(host.Out().size(), 5u);
  }
}

// --- Standard input at the prompt ------------------------------------------

// Standard input that the host refuses to read, as when descriptor 0 is closed.
class ClosedInputHost : public FakeHost {
 public:
  Transfer Read(int fd, void* buffer, std::size_t count) override {
    return fd == kStandardInput ? Transfer{0, fake_refusal::kBadHandle} : FakeHost::Read(fd, buffer, count);
  }
};

TEST(FaultInjection, StandardInputEndedOrRefusedAtThePrompt) {
  const std::string niblo = kNibloBanner + "Enter input file name: ";
  const std::string worve = kWorveBanner + "Enter input file name: ";
  struct Case {
    const ProgramBody* program;
    const std::string* banner;
  };
  for (const Case& c : {Case{&kNibloBody, &niblo}, Case{&kWorveBody, &worve}, Case{&kWorveShortBody, &worve}}) {
    const ProgramBody& p = *c.program;
    const int statement = p.location ? 48 : 0;
    for (const char* input : {"", "\x1a", "\x1a" "DATA.BIN\r\n"}) {
      SCOPED_TRACE(std::string(p.name) + " with " + std::to_string(std::strlen(input)) + " bytes on input");
      FakeHost host;
      host.AddFile("DATA.BIN", "AB");
      host.SetStandardInput(input);
      RunResult r = RunInProcess(host, "", p.body, p.location);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(Shown(r.out), Shown(*c.banner + FailureReport("Operation error in file USER", 1103, 0, statement)));
    }
    SCOPED_TRACE(std::string(p.name) + " with standard input refused");
    ClosedInputHost host;
    RunResult r = RunInProcess(host, "", p.body, p.location);
    EXPECT_EQ(r.status, 1);
    // A bad handle is MS-DOS error 6.
    EXPECT_EQ(Shown(r.out), Shown(*c.banner + FailureReport("File system error in file USER", 1006, 6, statement)));
  }
}

// --- Files that change while they are read ------------------------------------

// The real file system, in one directory, with standard output and error
// captured, and a hook after a chosen read of the opened file.
class ChangingFileHost : public Host {
 public:
  explicit ChangingFileHost(std::string directory) : directory_(std::move(directory)) {}

  Opening OpenForReading(const std::string& path) override {
    const Opening opened = Host::OpenForReading(directory_ + "/" + path);
    if (!opened.refusal) {
      file_ = opened.fd;
      if (afterRead == 0 && change) change();
    }
    return opened;
  }
  FileType TypeOf(const std::string& path) override { return Host::TypeOf(directory_ + "/" + path); }
  FileFacts FactsOf(const std::string& path) override { return Host::FactsOf(directory_ + "/" + path); }
  HostRefusal List(const std::string& folder, std::vector<std::string>& names) override {
    return Host::List(folder == "." ? directory_ : directory_ + "/" + folder, names);
  }
  Transfer Read(int fd, void* buffer, std::size_t count) override {
    if (fd == kStandardInput) return {};
    const Transfer read = Host::Read(fd, buffer, count);
    if (fd == file_ && ++reads_ == afterRead && change) change();
    return read;
  }
  Transfer Write(int fd, const void* buffer, std::size_t count) override {
    (fd == kStandardOutput ? out : err).append(static_cast<const char*>(buffer), count);
    return {count, {}};
  }
  FileFacts FactsOf(int fd) override {
    FileFacts facts = Host::FactsOf(fd);
    facts.terminal = false;
    return facts;
  }

  int afterRead = 0;  // 0: right after opening
  std::function<void()> change;
  std::string out, err;

 private:
  std::string directory_;
  int file_ = -1;
  int reads_ = 0;
};

int RunOn(Host& host, const std::string& tail, const ProgramBody& p, std::size_t blockSize) {
  return RunInProcess(host, tail, p.body, p.location, blockSize);
}

struct FileChange {
  const char* what;
  int afterRead;
  long newSize;  // -1: the file is removed instead
  std::size_t seen;  // bytes that reach the program
};

void RunWithChanges(std::initializer_list<FileChange> changes) {
  ScratchDir dir;
  const std::string binary = RandomBytes(3000, 7);
  const std::string text = TabbedText(300);
  for (const ProgramBody* program : kProgramBodies) {
    const ProgramBody& p = *program;
    const std::string& file = p.Dump() ? binary : text;
    for (const FileChange& c : changes) {
      SCOPED_TRACE(std::string(p.name) + ": " + c.what);
      const std::string path = dir.AddFile("DATA.BIN", file);
      ChangingFileHost host(dir.Path());
      host.afterRead = c.afterRead;
      host.change = [&] {
        if (c.newSize < 0) ASSERT_EQ(::unlink(path.c_str()), 0);
        else ASSERT_EQ(::truncate(path.c_str(), c.newSize), 0);
      };
      int status = RunOn(host, " DATA.BIN", p, 512);
      // The dump of what the host delivered, ended normally.
      EXPECT_EQ(status, 0);
      EXPECT_EQ(host.err, "");
      EXPECT_TRUE(SameBytes(host.out, Clean(p, file.substr(0, c.seen))));
    }
  }
}

TEST(FaultInjection, FileThatShrinksWhileRead) {
  RunWithChanges({
      {"cut to 700 after the first block", 1, 700, 700},
      {"cut below what was read", 1, 100, 512},
      {"emptied right after opening", 0, 0, 0},
  });
}

TEST(FaultInjection, FileThatVanishesWhileRead) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no file while it is open";
#endif
  RunWithChanges({
      {"removed after the first block", 1, -1, 3000},
      {"removed right after opening", 0, -1, 3000},
  });
}

// --- A file of more than 4 GiB ----------------------------------------------

// A file that is never stored: its bytes are made as they are read (a pattern
// of 251 bytes, so that a lost or repeated byte shows), and of standard
// output only the count and the last bytes are kept.
class HugeFileHost : public Host {
 public:
  static constexpr std::size_t kPeriod = 251;
  static constexpr std::size_t kTailKept = 4096;

  explicit HugeFileHost(std::uint64_t size) : size_(size) {
    for (std::size_t i = 0; i < sizeof pattern_; ++i) pattern_[i] = ByteAt(i);
  }
  static unsigned char ByteAt(std::uint64_t offset) {
    return static_cast<unsigned char>((offset % kPeriod) * 97 + 13);
  }

  Opening OpenForReading(const std::string& path) override {
    if (path != "BIG") return {-1, {}, fake_refusal::kNoFile};
    return {10, FactsOf(10), {}};
  }
  void Close(int) override {}
  FileFacts FactsOf(int fd) override { return {fd == 10 ? FileType::Regular : FileType::Other, 0, 0, false}; }
  using Host::FactsOf;
  Transfer Read(int fd, void* buffer, std::size_t count) override {
    if (fd != 10) return {};
    std::uint64_t left = size_ - position_;
    std::size_t n = left < count ? static_cast<std::size_t>(left) : count;
    auto* to = static_cast<unsigned char*>(buffer);
    for (std::size_t done = 0; done < n;) {
      std::size_t phase = position_ % kPeriod;
      std::size_t take = std::min(n - done, sizeof pattern_ - phase);
      std::memcpy(to + done, pattern_ + phase, take);
      done += take;
      position_ += take;
    }
    return {n, {}};
  }
  Transfer Write(int fd, const void* buffer, std::size_t count) override {
    if (fd != kStandardOutput) return {count, {}};
    written_ += count;
    const char* p = static_cast<const char*>(buffer);
    if (count >= kTailKept) {
      tail_.assign(p + count - kTailKept, kTailKept);
    } else {
      tail_.append(p, count);
      if (tail_.size() > kTailKept) tail_.erase(0, tail_.size() - kTailKept);
    }
    return {count, {}};
  }
  std::uint64_t Written() const { return written_; }
  const std::string& Tail() const { return tail_; }

 private:
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  std::uint64_t written_ = 0;
  std::string tail_;
  unsigned char pattern_[kPeriod * 256];
};

long Kibibytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

// Forgets the peak resident size so far, so that VmHWM then tells this run's.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

std::uint64_t NibloOutputSize(std::uint64_t fileSize) {
  HugeFileHost host(fileSize);
  EXPECT_EQ(RunOn(host, " BIG", kNibloBody, ByteSource::kBufferSize), 0);
  return host.Written();
}

std::string Entries(std::uint64_t from) {
  std::string text;
  for (std::uint64_t i = from; i < from + 8; ++i) {
    unsigned char b = HugeFileHost::ByteAt(i);
    char entry[16];
    std::snprintf(entry, sizeof entry, " %c%3u:%02X", b >= 32 && b <= 126 ? b : '.', b, b);
    text += entry;
  }
  return text;
}

// Some seconds in an optimised build, about half a minute under the sanitizers.
TEST(FaultInjectionHuge, NibloDumpsMoreThan4GiBInConstantMemory) {
  constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
  // Every 65536 bytes the labels come round again: the output grows by the
  // same amount per cycle at any distance from the start.
  const std::uint64_t small = NibloOutputSize(24);
  const std::uint64_t cycle = NibloOutputSize(2 * 65536 + 24) - NibloOutputSize(65536 + 24);

  const long residentBefore = Kibibytes("VmRSS:");
  const bool peakReset = ResetPeakMemory();
  HugeFileHost host(k4GiB + 24);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunOn(host, " BIG", kNibloBody, ByteSource::kBufferSize), 0);
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peak = Kibibytes("VmHWM:");
  std::printf("4 GiB + 24 bytes dumped in %.1f s, %llu bytes of output, peak resident %ld KiB (%ld before)\n",
              seconds, static_cast<unsigned long long>(host.Written()), peak, residentBefore);

  EXPECT_EQ(host.Written(), small + 65536 * cycle);
  // The last lines: offset 4 GiB - 8 is labelled -8, then the labels start
  // again at 0 with 4 GiB.
  const std::string expectedTail = "\r\n   -8 :-008|  " + Entries(k4GiB - 8) + "\r\n    0 :0000|  " +
                                   Entries(k4GiB) + "\r\n    8 :0008|  " + Entries(k4GiB + 8) +
                                   "\r\n   16 :0010|  " + Entries(k4GiB + 16) + "\r\n\r\n";
  ASSERT_GE(host.Tail().size(), expectedTail.size());
  EXPECT_EQ(Shown(host.Tail().substr(host.Tail().size() - expectedTail.size())), Shown(expectedTail));
  if (peakReset && residentBefore > 0) {
    // Nothing grows with the input: the peak stays within a few MiB of where it started.
    EXPECT_LT(peak - residentBefore, 8 * 1024) << "KiB resident before " << residentBefore << ", peak " << peak;
  }
}

}  // namespace
