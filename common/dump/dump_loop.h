#pragma once

#include <cstddef>
#include <cstdint>

#include "dump/fast_items.h"
#include "input/record_reader.h"
#include "output/output.h"

// The item loop both dumps share. The plain step takes one record through
// Current and Advance; the fast run (FastItems over the dump's `Text`, with
// the run's `line` kernel) takes the current record and the records already
// buffered behind it at once. Advancing over those needs no host read, so no
// failure can come between them: they are all written, as the plain path
// would write them.
template <typename Text, typename PlainStep>
void DumpRecords(Output& out, RecordReader& reader, typename FastItems<Text>::Line line, PlainStep&& plainStep) {
  std::uint16_t counter = 0;  // wraps at 65536 like the 16-bit counter it stands for
  FastItems<Text> fast;
  while (!reader.AtEnd()) {
    const std::size_t buffered = reader.BufferedRecords();
    if (buffered < 2) {
      plainStep(out, reader, counter);
      continue;
    }
    fast.Run(out, line, reader.Current(), reader.BufferedData(), buffered, counter);
    reader.AdvanceBuffered(buffered);
  }
}
