// RecordReader, 1- and 2-byte records, in both variants: the records read back
// give the file's bytes, a last record that the file ends inside is
// zero-filled, and taking buffered runs of records (as the dumps do) gives the
// same records as advancing one at a time.
//
// Input: two bytes of block size, a byte of flags (variant, record length,
// short reads), a seed for the run lengths, then the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "failure/failure.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "input/byte_source.h"
#include "input/file_layer.h"
#include "input/record_reader.h"
#include "run/run_state.h"
#include "text/bounded_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t blockSize = BlockSizeFrom(data);
  const std::uint8_t flags = data[2];
  const FileLayer& layer = flags & 1 ? kShortNameLayer : kPathNameLayer;
  const std::size_t length = flags & 2 ? 2 : 1;
  const std::size_t maxRead = (flags >> 2) & 7;  // 0: no cap
  const bool runs = flags & 64;
  std::uint32_t seed = data[3] | 1u;
  const std::string file(reinterpret_cast<const char*>(data + 4), size - 4);

  FakeHost host;
  host.AddFile("F", file);
  host.maxRead = maxRead;
  RunState run(host, "", {.blockSize = blockSize});

  std::string records;
  std::size_t count = 0;
  try {
    RecordReader reader(run.input, layer, length);
    BoundedString name(64);
    name.Assign("F");
    reader.Open(name);
    while (!reader.AtEnd()) {
      seed = seed * 1103515245u + 12345u;
      const std::size_t buffered = reader.BufferedRecords();
      if (runs && buffered > 0) {
        // The current record, then all but the last of `take` buffered ones;
        // the last becomes the current record.
        const std::size_t take = 1 + (seed >> 16) % buffered;
        records.append(reinterpret_cast<const char*>(reader.Current()), length);
        records.append(reinterpret_cast<const char*>(reader.BufferedData()), (take - 1) * length);
        reader.AdvanceBuffered(take);
        count += take;
      } else {
        records.append(reinterpret_cast<const char*>(reader.Current()), length);
        reader.Advance();
        ++count;
      }
      CHECK(count <= file.size());
    }
    CHECK(reader.AtEnd());
  } catch (const Failure& failure) {
    UnexpectedFailure(failure);
  }

  std::string expected = file;
  if (expected.size() % length != 0) expected.append(length - expected.size() % length, '\0');
  CHECK(count == expected.size() / length);
  CHECK(records == expected);
  return 0;
}
