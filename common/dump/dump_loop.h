#pragma once

#include <cstddef>
#include <cstdint>

#include "input/record_reader.h"

// The item loop both dumps share. The plain step takes one record through
// Current and Advance; the fast run takes the current record and the records
// already buffered behind it at once. Advancing over those needs no host
// read, so no failure can come between them: they are all written, as the
// plain path would write them.
template <typename PlainStep, typename FastRun>
void DumpRecords(RecordReader& reader, PlainStep&& plainStep, FastRun&& fastRun) {
  std::uint16_t counter = 0;  // wraps at 65536 like the 16-bit counter it stands for
  while (!reader.AtEnd()) {
    const std::size_t buffered = reader.BufferedRecords();
    if (buffered < 2) {
      plainStep(reader, counter);
      continue;
    }
    fastRun(reader.Current(), reader.BufferedData(), buffered, counter);
    reader.AdvanceBuffered(buffered);
  }
}
