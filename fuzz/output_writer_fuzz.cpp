// Standard output through every call of Output, in each writer mode, onto a
// host that takes short writes or stops taking bytes: what
// reaches the host is exactly the bytes written, in order, complete at each
// Flush; once it stops taking them, the run fails on the output route and
// nothing more reaches it. Large writes start the second thread in every
// mode but never.
//
// Input: the mode, a byte of host faults, two bytes of how much the host
// takes, then pairs of (operation, length).
#include <cstdint>
#include <string>

#include "failure/failure.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "output/output.h"
#include "run/run_state.h"

namespace {

class FaultyOutputHost : public FakeHost {
 public:
  std::size_t cap = 0;  // at most this many bytes a write (0: no cap)

  Transfer Write(int fd, const void* buffer, std::size_t count) override {
    if (fd == kStandardOutput && cap != 0 && count > cap) count = cap;
    return FakeHost::Write(fd, buffer, count);
  }
};

// The byte at each place of the output, so that a byte out of place shows.
char ByteAt(std::size_t at) { return static_cast<char>((at * 131 + at / 251) & 0xFF); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static const OutputWriterMode kModes[] = {OutputWriterMode::kAuto, OutputWriterMode::kAlways,
                                           OutputWriterMode::kNever};
  const OutputWriterMode mode = kModes[data[0] % 3];
  FaultyOutputHost host;
  host.cap = data[1] & 1 ? 1 + (data[1] >> 2) * 97 : 0;
  const bool limited = data[1] & 128;
  if (limited) host.writeLimit = static_cast<std::size_t>(data[2] | data[3] << 8) * 37;
  host.writeRefusal = data[1] & 64 ? fake_refusal::kReaderGone : fake_refusal::kDiskFull;

  std::string written;  // everything handed to Output, in order
  std::size_t flushed = 0;  // how much of it a Flush has promised
  bool failed = false;
  {
    RunState run(host, "", {.blockSize = 512, .writerMode = mode});
    Output& out = run.output;
    try {
      // Enough to fill the two buffers several times; more only slows the run.
      constexpr std::size_t kMostOutput = 4 << 20;
      for (std::size_t i = 4; i + 1 < size && written.size() < kMostOutput; i += 2) {
        const std::size_t length = data[i + 1] + 1u;
        auto next = [&written] {
          const char c = ByteAt(written.size());
          written += c;
          return c;
        };
        switch (data[i] % 5) {
          case 0:
            for (std::size_t k = 0; k < length; ++k) out.Put(next());
            break;
          case 1:
          case 2: {
            // Up to 16 KiB, or up to 400 KiB: more than a buffer at once.
            const std::size_t n = length * (data[i] % 5 == 1 ? 61 : 1601);
            const std::size_t from = written.size();
            written.resize(from + n);
            for (std::size_t k = 0; k < n; ++k) written[from + k] = ByteAt(from + k);
            out.Write(written.data() + from, n);
            break;
          }
          case 3: {
            char* to = out.Reserve(length);
            for (std::size_t k = 0; k < length; ++k) to[k] = next();
            out.Commit(length);
            break;
          }
          case 4:
            out.Flush();
            flushed = written.size();
            CHECK(host.Out() == written);
            break;
        }
      }
      out.Flush();
      flushed = written.size();
    } catch (const Failure& failure) {
      CHECK(failure.route != FailureRoute::Report);
      CHECK(limited);
      failed = true;
      out.Discard();
    }
    // Nothing reaches the host once it has stopped taking bytes, even from
    // the second thread.
    const std::size_t taken = host.Out().size();
    out.Discard();
    CHECK(host.Out().size() == taken);
  }
  if (!failed) {
    CHECK(flushed == written.size());
    CHECK(host.Out() == written);
  } else {
    CHECK(host.Out().size() == host.writeLimit);
    CHECK(written.compare(0, host.Out().size(), host.Out()) == 0);
  }
  return 0;
}
