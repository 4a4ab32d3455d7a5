// When standard output's second thread starts, what it is handed, and the
// developer switch's writer values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "fake_host.h"
#include "forced/forced_setting.h"
#include "output/output.h"
#include "run/run_state.h"
#include "same_bytes.h"

namespace {

constexpr std::size_t kBuffer = Output::kCapacity;

std::string Text(std::size_t n, unsigned seed) {
  std::string text(n, '\0');
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return text;
}

// The thread gains where a processor is left for it beside the program and
// the rest of the machine: from three on.
TEST(OutputThread, AFullBufferIntoAFileStartsItFromThreeProcessors) {
  for (unsigned processors : {1u, 2u, 3u, 4u, 64u}) {
    FakeHost host;
    host.processors = processors;
    host.SetIdentity(kStandardOutput, {Host::FileType::Regular, 7, 70});
    RunState run(host, "", {.writerMode = OutputWriterMode::kAuto});
    run.output.OfferThread();
    const std::string text = Text(kBuffer + 1, processors);
    run.output.Write(text);
    run.output.Flush();
    EXPECT_EQ(run.output.WriterStarted(), processors >= 3) << processors << " processors";
    EXPECT_EQ(host.Out().size(), text.size()) << processors << " processors";
    EXPECT_TRUE(SameBytes(host.Out(), text)) << processors << " processors";
  }
}

// Whatever the thread is handed gets out, a single byte too: at a flush,
// and as the rest after whole buffers.
TEST(OutputThread, EveryHandOverGetsOutWhateverItsSize) {
  for (OutputWriterMode mode : {OutputWriterMode::kAlways, OutputWriterMode::kAuto}) {
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, kBuffer - 1, kBuffer, kBuffer + 1, 2 * kBuffer + 1}) {
      SCOPED_TRACE((mode == OutputWriterMode::kAlways ? "from the first byte, " : "once a buffer is full, ") +
                   std::to_string(size) + " bytes");
      FakeHost host;
      host.SetIdentity(kStandardOutput, {Host::FileType::Regular, 7, 70});
      RunState run(host, "", {.writerMode = mode});
      run.output.OfferThread();
      std::string expected;
      if (mode == OutputWriterMode::kAuto) {
        expected = Text(kBuffer + 5, 1);  // the thread started first
        run.output.Write(expected);
      }
      const std::string text = Text(size, static_cast<unsigned>(size));
      run.output.Write(text);
      run.output.Flush();
      expected += text;
      ASSERT_TRUE(run.output.WriterStarted());
      EXPECT_EQ(host.Out().size(), expected.size());
      EXPECT_TRUE(SameBytes(host.Out(), expected));
      run.output.Put('z');
      run.output.Flush();
      EXPECT_EQ(host.Out().size(), expected.size() + 1) << "then one byte more";
      EXPECT_EQ(host.Out().back(), 'z');
    }
  }
}

// The developer switch set for this process for the scope, and put back.
class ForcedWords {
 public:
  explicit ForcedWords(const char* words) {
    if (const char* old = std::getenv(kForceVariable)) old_ = old;
    Set(words);
  }
  ~ForcedWords() { Set(old_ ? old_->c_str() : nullptr); }
  ForcedWords(const ForcedWords&) = delete;
  ForcedWords& operator=(const ForcedWords&) = delete;

 private:
  static void Set(const char* words) {
#ifdef _WIN32
    _putenv_s(kForceVariable, words ? words : "");
#else
    if (words) setenv(kForceVariable, words, 1);
    else unsetenv(kForceVariable);
#endif
  }
  std::optional<std::string> old_;
};

// A run given no mode takes the switch's: none, or a value it does not
// know, leaves it automatic, neither always nor never.
TEST(OutputThread, ARunGivenNoModeTakesTheSwitchs) {
  struct Case {
    const char* words;  // nullptr: the switch unset
    bool afterAByte, afterAFullBuffer;  // whether the thread runs
  } cases[] = {
      {nullptr, false, true},          {"writer=sometimes", false, true}, {"level=plain", false, true},
      {"writer=always", true, true}, {"writer=never", false, false},
  };
  for (const Case& c : cases) {
    const ForcedWords forced(c.words);
    FakeHost host;
    host.SetIdentity(kStandardOutput, {Host::FileType::Regular, 7, 70});
    RunState run(host, "");
    run.output.OfferThread();
    run.output.Put('x');
    run.output.Flush();
    const char* shown = c.words ? c.words : "unset";
    EXPECT_EQ(run.output.WriterStarted(), c.afterAByte) << shown << ", after a byte";
    run.output.Write(Text(kBuffer + 1, 3));
    run.output.Flush();
    EXPECT_EQ(run.output.WriterStarted(), c.afterAFullBuffer) << shown << ", after a full buffer";
    EXPECT_EQ(host.Out().size(), kBuffer + 2) << shown;
  }
}

TEST(OutputThread, TheSwitchKnowsAlwaysAndNeverOnly) {
  struct Case {
    const char* value;
    OutputWriterMode mode;
  } cases[] = {
      {"always", OutputWriterMode::kAlways}, {"never", OutputWriterMode::kNever},
      {"", OutputWriterMode::kAuto},         {"auto", OutputWriterMode::kAuto},
      {"Always", OutputWriterMode::kAuto},   {"never ", OutputWriterMode::kAuto},
      {"sometimes", OutputWriterMode::kAuto},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(WriterModeNamed(c.value)), static_cast<int>(c.mode)) << '"' << c.value << '"';
}

}  // namespace
