// The dumps' text kernels against the plain writers: worve's or niblo's
// fast run (labels from the cache, whole lines at once, single items) over
// any records from any counter must write what the plain writers write,
// item by item.
//
// Input: the dump (worve, niblo), two bytes of the starting counter, then
// the records.
#include <cstdint>
#include <string>
#include <vector>

#include "dump/fast_items.h"
#include "dump_texts.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "host/host.h"
#include "output/output.h"
#include "run/run_state.h"

namespace {

template <typename Dump>
void Check(std::uint16_t start, const std::uint8_t* records, std::size_t size) {
  constexpr std::size_t kLength = Dump::Text::kRecordLength;
  const std::size_t count = size / kLength;
  if (count == 0) return;
  FakeHost host;
  RunState run(host, "", {.blockSize = 512});
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = static_cast<std::uint16_t>(start + i);
    if (number % 8 == 0) {
      run.output.LineEnd();
      Dump::PlainLabel(run.output, number);
    }
    Dump::PlainItem(run.output, records + kLength * i);
  }
  run.output.Flush();
  const std::string plain = host.Out();
  for (const auto& [name, lineOfEight] : Dump::Lines()) {
    std::uint16_t counter = start;
    const std::size_t before = host.Out().size();
    FastItems<typename Dump::Text>().Run(run.output, lineOfEight, records, records + kLength, count, counter);
    run.output.Flush();
    CHECK(host.Out().substr(before) == plain);
    CHECK(counter == static_cast<std::uint16_t>(start + count));
  }

  // Each whole line's worth of records through Line, and each record through
  // Item, against the plain items one by one.
  std::size_t at = 0;
  std::vector<std::size_t> itemAt;  // where each plain item starts
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = static_cast<std::uint16_t>(start + i);
    if (number % 8 == 0) at = plain.find('|', at) + 3;
    itemAt.push_back(at);
    at += Dump::Text::kItemWidth;
  }
  constexpr std::size_t kWidth = Dump::Text::kItemWidth;
  char line[8 * kWidth + Dump::Text::kLineSlack];
  for (const auto& [name, lineOfEight] : Dump::Lines()) {
    for (std::size_t first = 0; first + 8 <= count; ++first) {
      lineOfEight(line, records + kLength * first);
      for (std::size_t i = 0; i < 8; ++i)
        CHECK(plain.compare(itemAt[first + i], kWidth, line + kWidth * i, kWidth) == 0);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Dump::Text::Item(line, records + kLength * i);
    CHECK(plain.compare(itemAt[i], kWidth, line, kWidth) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const auto start = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
  if (data[0] & 1) Check<NibloTexts>(start, data + 3, size - 3);
  else Check<WorveTexts>(start, data + 3, size - 3);
  return 0;
}
