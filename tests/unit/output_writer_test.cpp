// Standard output written by the second thread: the same bytes, the same
// failures and the same flush points as when the program's own thread writes
// everything.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "direct_calls.h"
#include "fake_host.h"
#include "in_process.h"
#include "output/output.h"
#include "program_bodies.h"
#include "program_runner.h"
#include "random_data.h"
#include "sanitized.h"
#include "same_bytes.h"

namespace {

constexpr std::size_t kBuffer = Output::kCapacity;

const OutputWriterMode kModes[] = {OutputWriterMode::kNever, OutputWriterMode::kAuto, OutputWriterMode::kAlways};

const char* ModeName(OutputWriterMode mode) {
  switch (mode) {
    case OutputWriterMode::kNever: return "writer never";
    case OutputWriterMode::kAuto: return "writer once a buffer is full";
    case OutputWriterMode::kAlways: return "writer from the first byte";
  }
  return "?";
}

// Standard output that takes at most `cap` bytes a write, refuses one
// chosen write while it would take the later ones, or takes its time; it
// notes who wrote and what came after a refusal.
class WriteFaultHost : public FakeHost {
 public:
  std::size_t cap = 0;       // 0: no cap
  int refuseWrite = 0;       // that write of standard output is refused as hard data (0: none)
  int delayMs = 0;           // each write of standard output takes this long

  Transfer Write(int fd, const void* buffer, std::size_t count) override {
    if (fd != kStandardOutput) return FakeHost::Write(fd, buffer, count);
    writers.insert(std::this_thread::get_id());
    if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ++writes;
    if (refused) ++writesAfterRefusal;
    if (writes == refuseWrite) {
      refused = true;
      return {0, fake_refusal::kHardData};
    }
    if (cap != 0 && count > cap) count = cap;
    return FakeHost::Write(fd, buffer, count);
  }

  std::set<std::thread::id> writers;
  int writes = 0;
  bool refused = false;
  int writesAfterRefusal = 0;
};


std::string Lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "x\t" + std::to_string(i) + "\tend of line\r\n";
  return text;
}

// Input whose output fills more than three buffers.
std::string LongInput(const ProgramBody& p) {
  if (p.body == SpralRun) return Lines(3 * kBuffer / 24);
  return RandomBytes(p.body == NibloRun ? 3 * kBuffer / 9 : 3 * kBuffer / 4, 3);
}

struct Fault {
  std::string what;
  std::size_t writeLimit = static_cast<std::size_t>(-1);
  HostRefusal writeRefusal = fake_refusal::kDiskFull;
  std::size_t cap = 0;
  int refuseWrite = 0;
  int refuseRead = 0;
  int delayMs = 0;
};

RunResult RunWith(const ProgramBody& p, const std::string& input, const Fault& f, OutputWriterMode mode,
              WriteFaultHost* seen = nullptr) {
  WriteFaultHost local;
  WriteFaultHost& host = seen ? *seen : local;
  host.AddFile("DATA.BIN", input);
  host.writeLimit = f.writeLimit;
  host.writeRefusal = f.writeRefusal;
  host.cap = f.cap;
  host.refuseWrite = f.refuseWrite;
  host.refuseReadNumber = f.refuseRead;
  host.delayMs = f.delayMs;
  RunResult r = RunInProcess(host, " DATA.BIN", p.body, p.location, {.blockSize = 4096, .writerMode = mode});
  EXPECT_EQ(host.writesAfterRefusal, 0) << "written after a refused write";
  return r;
}

void ExpectSameAsSingleThreaded(const ProgramBody& p, const std::string& input, const Fault& f) {
  const RunResult plain = RunWith(p, input, f, OutputWriterMode::kNever);
  for (OutputWriterMode mode : {OutputWriterMode::kAuto, OutputWriterMode::kAlways}) {
    SCOPED_TRACE(ModeName(mode));
    const RunResult r = RunWith(p, input, f, mode);
    EXPECT_EQ(r.status, plain.status);
    EXPECT_EQ(r.err, plain.err);
    EXPECT_EQ(r.out.size(), plain.out.size());
    EXPECT_TRUE(SameBytes(r.out, plain.out));
  }
}

// Refused and short writes in the first buffer, at its end, in a later one,
// in the last one: the same bytes get through, the same line goes to
// standard error, and nothing follows the refusal.
TEST(OutputWriter, RefusedAndShortWritesEndTheRunAsWithoutTheThread) {
  for (const ProgramBody* each : kProgramBodies) {
    const ProgramBody& p = *each;
    const std::string input = LongInput(p);
    const std::string clean = RunWith(p, input, Fault{}, OutputWriterMode::kNever).out;
    ASSERT_GT(clean.size(), 3 * kBuffer) << p.name;
    std::vector<Fault> faults;
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, kBuffer - 1, kBuffer, kBuffer + 1,
                              2 * kBuffer + 777, clean.size() - 1}) {
      faults.push_back({"output takes " + std::to_string(limit) + " bytes", limit});
      faults.push_back({"short writes, output takes " + std::to_string(limit), limit, fake_refusal::kDiskFull, 4093});
    }
    faults.push_back({"reader gone in a later buffer", 2 * kBuffer + 5, fake_refusal::kReaderGone});
    for (int write : {1, 2, 7, 17}) {  // 7: the first write of the second buffer
      faults.push_back({"write " + std::to_string(write) + " refused, later ones would be taken",
                        static_cast<std::size_t>(-1), fake_refusal::kDiskFull, 65536, write});
    }
    // A slow refusal: the next buffer is queued by then, and must not follow.
    faults.push_back(
        {"write 2 refused slowly", static_cast<std::size_t>(-1), fake_refusal::kDiskFull, 65536, 2, 0, 10});
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(p.name) + ", " + f.what);
      const RunResult r = RunWith(p, input, f, OutputWriterMode::kNever);
      EXPECT_EQ(r.status, 1);
      if (f.refuseWrite == 0) {
        EXPECT_TRUE(SameBytes(r.out, clean.substr(0, f.writeLimit)));
      } else {
        EXPECT_LT(r.out.size(), clean.size());
        EXPECT_TRUE(SameBytes(r.out, clean.substr(0, r.out.size())));
      }
      const char* reason = f.refuseWrite                              ? "the disk cannot be read"
                           : f.writeRefusal == fake_refusal::kReaderGone ? "the reader has gone"
                                                                         : "the disk is full";
      EXPECT_EQ(r.err, std::string("test: cannot write to standard output: ") + reason + "\n");
      ExpectSameAsSingleThreaded(p, input, f);
    }
    SCOPED_TRACE(std::string(p.name) + ", no fault");
    ExpectSameAsSingleThreaded(p, input, Fault{"no fault"});
    ExpectSameAsSingleThreaded(p, input, Fault{"short writes", static_cast<std::size_t>(-1), {}, 1000});
  }
}

// A refused read after more than two buffers of output: the report follows
// all of that output, or, when standard output fails on the way, the run
// ends as it would without the thread.
TEST(OutputWriter, ReportAfterLongOutputFollowsAllOfIt) {
  for (const ProgramBody* each : kProgramBodies) {
    const ProgramBody& p = *each;
    if (!p.PathNames()) continue;
    const std::string input = LongInput(p);
    Fault refused{"read refused"};
    // Three quarters in, blocks of 4096 bytes: past the second buffer of output.
    refused.refuseRead = static_cast<int>(input.size() / 4096 * 3 / 4);
    const RunResult plain = RunWith(p, input, refused, OutputWriterMode::kNever);
    ASSERT_EQ(plain.status, 1);
    const std::size_t report = plain.out.rfind("\r\n? Error: ");
    ASSERT_NE(report, std::string::npos);
    ASSERT_GT(report, 2 * kBuffer);
    const std::string clean = RunWith(p, input, Fault{}, OutputWriterMode::kNever).out;
    EXPECT_TRUE(SameBytes(plain.out.substr(0, report), clean.substr(0, report))) << p.name;

    for (std::size_t limit : {static_cast<std::size_t>(-1), report - 1, report, report + 7, plain.out.size() - 1}) {
      SCOPED_TRACE(std::string(p.name) + ", output takes " + std::to_string(limit) + " bytes");
      Fault f = refused;
      f.writeLimit = limit;
      ExpectSameAsSingleThreaded(p, input, f);
    }
  }
}

// Writes through every call of Output, in pieces that cross buffer ends.
std::string WritePieces(Output& out, std::size_t total, unsigned seed) {
  std::string written;
  while (written.size() < total) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t n = 1 + (seed >> 16) % 300;
    std::string piece(n, static_cast<char>('a' + written.size() % 26));
    switch (seed % 4) {
      case 0:
        for (char c : piece) out.Put(c);
        break;
      case 1:
        out.Write(piece);
        break;
      case 2: {
        char* to = out.Reserve(n);
        std::copy(piece.begin(), piece.end(), to);
        out.Commit(n);
        break;
      }
      case 3:
        piece.assign(kBuffer + n, 'L');  // more than a whole buffer at once
        out.Write(piece);
        break;
    }
    written += piece;
  }
  return written;
}

// Flush returns only once everything before it is out, in order, even when
// the kernel is slow to take it.
TEST(OutputWriter, FlushReturnsOnceEverythingBeforeItIsWritten) {
  for (OutputWriterMode mode : kModes) {
    SCOPED_TRACE(ModeName(mode));
    WriteFaultHost host;
    host.delayMs = 3;
    host.cap = 100000;
    RunState run(host, "", {.blockSize = 512, .writerMode = mode});
    std::string expected;
    for (std::size_t total : {std::size_t{5}, 3 * kBuffer + 11, kBuffer - 3, 2 * kBuffer}) {
      expected += WritePieces(run.output, total, static_cast<unsigned>(total));
      run.output.Flush();
      ASSERT_EQ(host.Out().size(), expected.size()) << "after " << total;
      EXPECT_TRUE(SameBytes(host.Out(), expected));
    }
  }
}

// Which thread writes standard output, in each mode.
TEST(OutputWriter, TheSecondThreadWritesWhenItShould) {
  const std::thread::id me = std::this_thread::get_id();
  for (OutputWriterMode mode : kModes) {
    SCOPED_TRACE(ModeName(mode));
    WriteFaultHost host;
    host.SetIdentity(kStandardOutput, {Host::FileType::Regular, 7, 70});
    RunState run(host, "", {.blockSize = 512, .writerMode = mode});
    run.output.OfferThread();
    // Once the thread runs it writes everything, a short flush too.
    const bool running = run.output.WriterStarted();
    run.output.Write("short");
    run.output.Flush();
    ASSERT_EQ(host.Out(), "short");
    const bool byMe = host.writers.count(me) == 1;
    EXPECT_EQ(byMe, mode == OutputWriterMode::kNever || (mode == OutputWriterMode::kAuto && !running));
    EXPECT_EQ(host.writers.size(), 1u);

    host.writers.clear();
    WritePieces(run.output, 2 * kBuffer, 1);
    run.output.Flush();
    const bool bySecond = host.writers.size() > host.writers.count(me);
    EXPECT_EQ(bySecond, mode != OutputWriterMode::kNever);
  }
}

// Discard leaves nothing queued behind it: no write comes after it returns.
TEST(OutputWriter, DiscardStopsWhatIsQueued) {
  WriteFaultHost host;
  host.delayMs = 20;
  RunState run(host, "", {.blockSize = 512, .writerMode = OutputWriterMode::kAlways});
  WritePieces(run.output, kBuffer + 1, 9);  // one buffer handed over, being written
  run.output.Discard();
  const int writes = host.writes;
  const std::size_t size = host.Out().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(host.writes, writes);
  EXPECT_EQ(host.Out().size(), size);
}

// Whether the last run of a body below started the second thread.
bool gWriterStarted = false;
template <Body body>
int NotingTheWriter(RunState& run) {
  const int status = body(run);
  gWriterStarted = run.output.WriterStarted();
  return status;
}
constexpr Body SpralNotingTheWriter = NotingTheWriter<SpralRun>;

// A short run starts no thread, nor a dump's, nor spral's into a pipe or
// with two processors; spral's first full buffer into a file with more
// starts it. Each run has a writer of its own: one run's thread is not the
// next one's.
TEST(OutputWriter, OnlyAFullBufferOfARunThatGainsStartsTheThread) {
  const RunSettings automatic{.blockSize = 512, .writerMode = OutputWriterMode::kAuto};
  const Host::FileFacts file{Host::FileType::Regular, 7, 70};
  FakeHost big;
  big.SetIdentity(kStandardOutput, file);
  big.AddFile("DATA.BIN", Lines(kBuffer / 20));
  RunResult r = RunInProcess(big, " DATA.BIN", SpralNotingTheWriter, nullptr, automatic);
  EXPECT_EQ(r.status, 0);
  EXPECT_GT(r.out.size(), kBuffer);
  EXPECT_TRUE(gWriterStarted);
  FakeHost host;
  host.SetIdentity(kStandardOutput, file);
  host.AddFile("DATA.BIN", Lines(100));
  r = RunInProcess(host, " DATA.BIN", SpralNotingTheWriter, nullptr, automatic);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.out.empty());
  EXPECT_FALSE(gWriterStarted);
  FakeHost dump;
  dump.SetIdentity(kStandardOutput, file);
  dump.AddFile("DATA.BIN", std::string(kBuffer, 'x'));
  r = RunInProcess(dump, " DATA.BIN", NotingTheWriter<NibloRun>, &niblo::Location(), automatic);
  EXPECT_EQ(r.status, 0);
  EXPECT_GT(r.out.size(), kBuffer);
  EXPECT_FALSE(gWriterStarted) << "niblo started it, into a file";
  FakeHost pipe;  // standard output neither a file nor a terminal
  pipe.AddFile("DATA.BIN", Lines(kBuffer / 20));
  r = RunInProcess(pipe, " DATA.BIN", SpralNotingTheWriter, nullptr, automatic);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(gWriterStarted) << "started into a pipe";
  FakeHost twoProcessors;
  twoProcessors.processors = 2;
  twoProcessors.SetIdentity(kStandardOutput, file);
  twoProcessors.AddFile("DATA.BIN", Lines(kBuffer / 20));
  r = RunInProcess(twoProcessors, " DATA.BIN", SpralNotingTheWriter, nullptr, automatic);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(gWriterStarted) << "started with two processors";
}

#ifndef _WIN32
// The address space of this process now.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

// When the system gives no thread, the program's own thread writes
// everything, and the bytes are the same. Too little address space is left
// for a thread's stack; in a process of its own, where no thread runs yet.
TEST(OutputWriterDeathTest, WithoutASecondThreadTheSameBytesGoOut) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows process cannot limit its own address space";
#else
  if (kSanitized) GTEST_SKIP() << "a sanitizer's runtime needs more address space than this leaves";
  if (UnderEmulator()) GTEST_SKIP() << "under an emulator the address-space limit reaches the emulator";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string input = Lines(kBuffer / 20);
  FakeHost single;
  single.AddFile("DATA.BIN", input);
  const std::string expected = RunInProcess(single, " DATA.BIN", SpralRun, nullptr,
                                            {.blockSize = 512, .writerMode = OutputWriterMode::kNever}).out;
  ASSERT_GT(expected.size(), kBuffer);
  const RunSettings always{.blockSize = 512, .writerMode = OutputWriterMode::kAlways};
  EXPECT_EXIT(
      {
        FakeHost host;
        host.AddFile("DATA.BIN", input);
        // Only the soft limit is lowered: the hard one stays as it was given,
        // which a process without privilege could not raise again.
        rlimit limit;
        if (getrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(4);
        const rlim_t wanted = AddressSpaceInUse() + 2 * 1024 * 1024;
        limit.rlim_cur = limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted ? limit.rlim_max : wanted;
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(5);
        const RunResult r = RunInProcess(host, " DATA.BIN", SpralNotingTheWriter, nullptr, always);
        if (r.status != 0) std::_Exit(1);
        if (gWriterStarted) std::_Exit(3);
        std::_Exit(r.out == expected ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
