// The dumps' fast path (texts copied from tables, runs of buffered records)
// must write exactly what the plain path (every field formatted as it goes)
// writes, wherever reads, records and output lines fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "in_process.h"
#include "program_bodies.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

struct Setting {
  std::size_t blockSize = 512;
  std::size_t maxRead = 0;
  int refuseReadNumber = 0;
};

std::string Describe(const ProgramBody& dump, std::size_t size, const Setting& s, const char* how) {
  return std::string(dump.name) + ", " + how + ", " + std::to_string(size) + " bytes, block " +
         std::to_string(s.blockSize) + ", reads of at most " + std::to_string(s.maxRead) + ", refused read " +
         std::to_string(s.refuseReadNumber);
}

// How the input reaches the dump.
enum class Input { kNamedFile, kConsoleName, kPromptThenConsole };

RunResult RunDump(const ProgramBody& dump, bool fast, const std::string& content, const Setting& s, Input input) {
  FakeHost host;
  host.maxRead = s.maxRead;
  host.refuseReadNumber = s.refuseReadNumber;
  std::string tail;
  switch (input) {
    case Input::kNamedFile:
      host.AddFile("IN.BIN", content);
      tail = " IN.BIN";
      break;
    case Input::kConsoleName:
      host.SetStandardInput(content);
      tail = " CON";
      break;
    case Input::kPromptThenConsole:
      host.SetStandardInput("CON\r\n" + content);
      break;
  }
  return RunInProcess(host, tail, dump.body, dump.location, {.blockSize = s.blockSize, .kernels = fast ? &MachineKernels() : &PlainKernels()});
}

// Runs both paths and holds them to the same output and status; gives the
// plain path's result.
RunResult ExpectSamePaths(const ProgramBody& dump, const std::string& content, const Setting& s,
                     Input input = Input::kNamedFile) {
  RunResult plain = RunDump(dump, false, content, s, input);
  RunResult fast = RunDump(dump, true, content, s, input);
  const char* how = input == Input::kNamedFile ? "file" : input == Input::kConsoleName ? "CON" : "prompt";
  EXPECT_EQ(plain.status, fast.status) << Describe(dump, content.size(), s, how);
  EXPECT_TRUE(SameBytes(fast.out, plain.out)) << Describe(dump, content.size(), s, how);
  EXPECT_EQ(plain.err, fast.err) << Describe(dump, content.size(), s, how);
  return plain;
}

const std::size_t kBlockSizes[] = {1, 2, 3, 7, 512, 4096, 65536};

// Sizes around every multiple of 8 and 16 up to a few lines, and around
// one, two and three blocks.
std::set<std::size_t> SizesFor(std::size_t blockSize) {
  std::set<std::size_t> sizes;
  for (std::size_t n = 0; n <= 70; ++n) sizes.insert(n);
  for (std::size_t blocks = 1; blocks <= 3; ++blocks)
    for (std::size_t n = blocks * blockSize - 1; n <= blocks * blockSize + 1; ++n) sizes.insert(n);
  return sizes;
}

TEST(DumpPaths, SameBytesAtEveryBlockSizeAndReadCap) {
  for (const ProgramBody* each : kDumpBodies) {
    const ProgramBody& dump = *each;
    for (std::size_t blockSize : kBlockSizes) {
      for (std::size_t maxRead : {std::size_t{0}, std::size_t{3}, std::size_t{1000}}) {
        for (std::size_t size : SizesFor(blockSize)) {
          Setting s{blockSize, maxRead};
          ExpectSamePaths(dump, RandomBytes(size, static_cast<unsigned>(size * 31 + blockSize)), s);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Long enough to fill the output buffer several times, and to take the
// labels past 32768 and round to 0 again.
TEST(DumpPaths, SameBytesOverLongFilesAndTheLabelWrap) {
  const std::size_t sizes[] = {7001, 15003, 65536 + 23, 2 * 65536 + 41};
  for (const ProgramBody* each : kDumpBodies) {
    const ProgramBody& dump = *each;
    for (std::size_t blockSize : {std::size_t{7}, std::size_t{4096}, std::size_t{65536}}) {
      for (std::size_t size : sizes) {
        Setting s{blockSize, blockSize == 65536 ? std::size_t{777} : std::size_t{0}};
        ExpectSamePaths(dump, RandomBytes(size, static_cast<unsigned>(size)), s);
        if (HasFailure()) return;
      }
    }
  }
}

// Every 16-bit value once, so that every item text of the tables is used.
TEST(DumpPaths, SameBytesForEverySixteenBitValue) {
  std::string every;
  for (unsigned v = 0; v < 65536; ++v) {
    every += static_cast<char>(v & 0xFF);
    every += static_cast<char>(v >> 8);
  }
  for (const ProgramBody* each : kDumpBodies) {
    const ProgramBody& dump = *each;
    ExpectSamePaths(dump, every, Setting{4096});
    if (HasFailure()) return;
  }
}

// A refused read stops both paths at the same record, with the same
// report; short reads change nothing.
TEST(DumpPaths, SameBytesWhenReadsAreRefusedOrShort) {
  for (const ProgramBody* each : kDumpBodies) {
    const ProgramBody& dump = *each;
    for (std::size_t blockSize : {std::size_t{1}, std::size_t{7}, std::size_t{16}, std::size_t{512}}) {
      for (int refused : {1, 2, 3, 6}) {
        for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{100}, std::size_t{1031}}) {
          RunResult r = ExpectSamePaths(dump, RandomBytes(size, static_cast<unsigned>(size)),
                                        Setting{blockSize, 0, refused});
          // The reads a run takes: the blocks, then one that finds the end.
          const std::size_t reads = (size + blockSize - 1) / blockSize + 1;
          EXPECT_EQ(r.status, static_cast<std::size_t>(refused) <= reads ? 1 : 0)
              << dump.name << ", " << size << " bytes, block " << blockSize << ", read " << refused;
          if (HasFailure()) return;
        }
      }
      ExpectSamePaths(dump, RandomBytes(999, 9), Setting{blockSize, 5, 0});
      if (HasFailure()) return;
    }
  }
}

// Standard input as the file, named on the command line or at the prompt,
// where the reply and the data share one buffer.
TEST(DumpPaths, SameBytesFromStandardInput) {
  for (const ProgramBody* each : kDumpBodies) {
    const ProgramBody& dump = *each;
    for (std::size_t blockSize : {std::size_t{1}, std::size_t{3}, std::size_t{512}, std::size_t{65536}}) {
      for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{17}, std::size_t{600},
                               std::size_t{70001}}) {
        const std::string content = RandomBytes(size, static_cast<unsigned>(size + 5));
        ExpectSamePaths(dump, content, Setting{blockSize}, Input::kConsoleName);
        ExpectSamePaths(dump, content, Setting{blockSize, 2}, Input::kPromptThenConsole);
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
