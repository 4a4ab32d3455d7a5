// Whole runs of the programs in process, through both doors at once: a fuzzed
// command tail and a fuzzed file (also on standard input). A run ends with
// one of the three statuses; standard error, which shares standard output's
// terminal here, gets at most a program's own notice after the run. Both
// outputs are the same at any block size, with reads that deliver a few
// bytes at a time, and on the fast paths and the plain ones.
//
// Input: the program, a flags byte, two bytes of block size, the tail length,
// the tail, then the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fake_host.h"
#include "fuzz_check.h"
#include "kernels/kernels.h"
#include "in_process.h"
#include "output/output.h"
#include "input/byte_source.h"
#include "program_bodies.h"

namespace {

// Standard error holds only whole lines that name the program: its notice
// (spral's of cut lines and line feeds, a dump's of a name split by a /, its
// usage lines' advice), or what the run (named "test" here) tells of its
// outcome.
bool ToldOnStandardError(const std::string& err) {
  for (std::size_t from = 0; from < err.size();) {
    const std::size_t end = err.find('\n', from);
    if (end == std::string::npos) return false;
    const std::string_view line(err.data() + from, end - from);
    bool named = false;
    for (std::string_view program : {"spral: ", "worve: ", "worve-shortname: ", "niblo: ", "test: "})
      named = named || line.starts_with(program);
    if (!named) return false;
    from = end + 1;
  }
  return true;
}

RunResult RunOnce(const ProgramBody& p, const std::string& tail, const std::string& file, const std::string& input,
                  std::size_t blockSize, std::size_t maxRead, bool fast,
                  OutputWriterMode mode = OutputWriterMode::kAuto) {
  FakeHost host;
  host.AddFile("F", file);
  host.AddFile("SUB/F", file);
  host.AddDirectory("SUB");
  host.SetStandardInput(input);
  host.maxRead = maxRead;
  RunResult r = RunInProcess(host, tail, p.body, p.location, {.blockSize = blockSize, .writerMode = mode, .kernels = fast ? &MachineKernels() : &PlainKernels()});
  CHECK(r.status == 0 || r.status == 1 || r.status == 2);
  CHECK(ToldOnStandardError(r.err));
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const ProgramBody& p = *kProgramBodies[data[0] % 4];
  const std::uint8_t flags = data[1];
  const std::size_t blockSize = BlockSizeFrom(data + 2);
  std::size_t tailLength = data[4];
  if (tailLength > size - 5) tailLength = size - 5;
  std::string tail(reinterpret_cast<const char*>(data + 5), tailLength);
  const std::string file(reinterpret_cast<const char*>(data + 5 + tailLength), size - 5 - tailLength);
  // Most runs name the file, so that its bytes are read; the rest of the
  // tail follows the name.
  if (flags & 1) tail = " F" + tail;
  else if (flags & 2) tail = " CON" + tail;
  // Standard input: the reply to the prompt and then the file, or the file.
  const std::string input = flags & 4 ? "F\r\n" + file : file;

  const RunResult fast = RunOnce(p, tail, file, input, ByteSource::kBufferSize, 0, true);
  const RunResult small = RunOnce(p, tail, file, input, blockSize, 1 + (flags >> 5), true);
  const RunResult plain = RunOnce(p, tail, file, input, blockSize, 0, false);
  // The second thread writing from the first byte.
  const RunResult threaded =
      RunOnce(p, tail, file, input, blockSize, 0, true, OutputWriterMode::kAlways);
  CHECK(small.status == fast.status);
  CHECK(small.out == fast.out);
  CHECK(plain.status == fast.status);
  CHECK(plain.out == fast.out);
  CHECK(small.err == fast.err);
  CHECK(plain.err == fast.err);
  CHECK(threaded.status == fast.status);
  CHECK(threaded.out == fast.out);
  CHECK(threaded.err == fast.err);
  return 0;
}
