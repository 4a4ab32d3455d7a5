/*
 * Checks that a file or standard input comes back as the same fixed-length records however its
 * bytes arrive. One helper builds the expected records from plain bytes and another drains a
 * reader, and the tests compare the two across file layers, block sizes and read limits. A reader
 * has to be opened first; its first record is then current, and the loop is to test AtEnd, copy
 * Current, then Advance. The later tests cover calls out of order, a missing file, standard input
 * handed on by a console reader, and stepping over records that are already buffered.
 */
#include "input/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "fake_host.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "reader_fixture.h"

namespace {

using Records = std::vector<std::string>;

// Block size, then the most bytes one read may deliver, 0 setting no limit. A 3-byte block makes
// 2-byte records straddle blocks: the second record is bytes 2 and 3, in different blocks.
const Delivery kDeliveries[] = {{1, 0}, {2, 0}, {3, 0}, {512, 0}, {65536, 0}, {512, 1}};

// Any nonzero maxRead is worded as one byte a read, which holds while 1 is the only such value in
// kDeliveries.
std::string Describe(const Variant& v, const Delivery& d, std::size_t length) {
  return std::string(v.name) + ", " + std::to_string(length) + "-byte records, block " +
         std::to_string(d.blockSize) + (d.maxRead ? ", one byte a read" : "");
}

// The reader must be open, and length must be the one it was made with. Each record is copied
// before Advance moves on, and by length, so that NUL bytes inside it are kept.
Records ReadAll(RecordReader& reader, std::size_t length) {
  Records records;
  while (!reader.AtEnd()) {
    records.emplace_back(reinterpret_cast<const char*>(reader.Current()), length);
    reader.Advance();
  }
  return records;
}

// The file cut into records, the last one zero-filled.
Records Cut(const std::string& bytes, std::size_t length) {
  Records records;
  for (std::size_t i = 0; i < bytes.size(); i += length) {
    std::string record = bytes.substr(i, length);
    // Changes only a short last record: three bytes 41 FF 42 cut at 2 give 41 FF and 42 00.
    record.resize(length, '\0');
    records.push_back(record);
  }
  return records;
}

std::string Counting(std::size_t n) {
  std::string bytes;
  // The step of 7 is odd, so 256 bytes in a row are all different, and i / 256 shifts the next 256
  // by one: byte 0 is 0, byte 256 is 1, byte 512 is 2. A block of 512 read twice or dropped
  // therefore shows.
  for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(i * 7 + i / 256);
  return bytes;
}

struct RecordCase {
  const char* what;
  std::string bytes;
  std::size_t length;
  Records records;
};

std::vector<RecordCase> Cases() {
  // Strings with NUL bytes are built with an explicit length, since a plain literal would end at
  // the first one. The lengths 513 and 65537 are one byte more than a block in kDeliveries, so a
  // single byte is left for the last block.
  return {
      {"empty file", "", 2, {}},
      {"empty file, 1-byte records", "", 1, {}},
      {"8 bytes", "ABCDEFGH", 2, {"AB", "CD", "EF", "GH"}},
      {"last record zero-filled", "\x41\xff\x42", 2, {"\x41\xff", std::string("\x42\0", 2)}},
      {"one byte", "\x41", 2, {std::string("\x41\0", 2)}},
      {"1-byte records", "ABC", 1, {"A", "B", "C"}},
      {"line ends and 26 are data", "\r\n\x1a\r\n", 1, {"\r", "\n", "\x1a", "\r", "\n"}},
      {"line ends and 26 are data, 2-byte records", "\r\n\x1a\r", 2, {"\r\n", "\x1a\r"}},
      {"NUL bytes", std::string("\0\0\0", 3), 2, {std::string("\0\0", 2), std::string("\0\0", 2)}},
      {"1000 bytes", Counting(1000), 2, Cut(Counting(1000), 2)},
      {"513 bytes", Counting(513), 1, Cut(Counting(513), 1)},
      {"513 bytes, 2-byte records", Counting(513), 2, Cut(Counting(513), 2)},
      {"65537 bytes", Counting(65537), 2, Cut(Counting(65537), 2)},
  };
}

TEST(RecordReader, RecordsInBothVariantsWhereverBlocksEnd) {
  for (const RecordCase& c : Cases()) {
    // The rows written out by hand check Cut itself, which the long rows rely on for their
    // records.
    ASSERT_EQ(c.records, Cut(c.bytes, c.length)) << c.what;
    for (const Variant& v : kVariants) {
      for (const Delivery& d : kDeliveries) {
        ReaderOnFile<RecordReader> opened(c.bytes, d.blockSize, d.maxRead, *v.layer, c.length);
        Records records = ReadAll(opened.reader(), c.length);
        EXPECT_EQ(records.size(), c.records.size()) << c.what << " (" << Describe(v, d, c.length) << ')';
        EXPECT_EQ(records, c.records) << c.what << " (" << Describe(v, d, c.length) << ')';
      }
    }
  }
}

TEST(RecordReader, FirstRecordIsReadAtOpen) {
  for (const Variant& v : kVariants) {
    ReaderOnFile<RecordReader> opened("XY", 512, 0, *v.layer, 2);
    RecordReader& reader = opened.reader();
    // Counted before any call on the reader, so the one read belongs to the opening.
    EXPECT_EQ(opened.host().ReadsOn(10), 1) << v.name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.Current()), 2), "XY") << v.name;
    // The only record is still current, so this is not yet the end, though the file has no more
    // bytes.
    EXPECT_FALSE(reader.AtEnd());
    reader.Advance();
    EXPECT_TRUE(reader.AtEnd());
    // At the end the record keeps what it held.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.Current()), 2), "XY") << v.name;
  }
}

TEST(RecordReader, MisuseFails) {
  for (const Variant& v : kVariants) {
    FakeHost host;
    host.AddFile("IN", "A");
    RunState run(host, "", {.blockSize = 512});
    {
      RecordReader reader(run.input, *v.layer, 1);
      Failure f = FailureOf([&] { reader.AtEnd(); });
      EXPECT_EQ(f.code, 1105) << v.name;
      // Searching backwards from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(f.message.rfind("Operation error in file ", 0), 0u) << f.message;
      f = FailureOf([&] { reader.Advance(); });
      EXPECT_EQ(f.code, 1106) << v.name;
      EXPECT_EQ(f.message.rfind("Operation error in file ", 0), 0u) << f.message;
    }
    RecordReader reader(run.input, *v.layer, 1);
    reader.Open(Text("IN"));
    // The file is one 1-byte record, so this step reaches the end and the next one must fail.
    reader.Advance();
    ASSERT_TRUE(reader.AtEnd());
    Failure f = FailureOf([&] { reader.Advance(); });
    EXPECT_EQ(f.code, 1107) << v.name;
    EXPECT_EQ(f.message, "Operation error in file IN") << v.name;
    EXPECT_EQ(f.status, 0) << v.name;
  }
}

// Both layers give the same message; the code tells them apart, 1004 for short names and 1002 for
// path names.
TEST(RecordReader, OpeningFailsAsTheLineInputDoes) {
  FakeHost host;
  RunState run(host, "", {.blockSize = 512});
  RecordReader shortName(run.input, kShortNameLayer, 2);
  Failure f = FailureOf([&] { shortName.Open(Text("NOPE.TXT")); });
  EXPECT_EQ(f.message, "File not found error in file NOPE.TXT");
  EXPECT_EQ(f.code, 1004);
  RecordReader pathName(run.input, kPathNameLayer, 1);
  f = FailureOf([&] { pathName.Open(Text("NOPE")); });
  EXPECT_EQ(f.message, "File not found error in file NOPE");
  EXPECT_EQ(f.code, 1002);
  EXPECT_EQ(f.status, 2);
}

// The console reader takes the name from standard input, then a reader on
// that name takes the rest of it: no byte may be lost or read twice.
TEST(RecordReader, SharesStandardInputWithTheConsoleReader) {
  for (const Variant& v : kVariants) {
    // CON and its line end take 5 bytes: a block of 4 parts CR from LF, a block of 5 ends just
    // before the A, and 512 has already buffered A and B when the name is read. For USER the same
    // splits come at 5 and 6.
    for (std::size_t blockSize : {1, 2, 3, 4, 5, 6, 512}) {
      for (std::size_t maxRead : {0, 1}) {
        for (const char* name : {"CON", "USER"}) {
          FakeHost host;
          host.SetStandardInput(std::string(name) + "\r\nAB");
          host.maxRead = maxRead;
          RunState run(host, "", {.blockSize = blockSize});
          LineReader console(run.input, *v.layer);
          console.OpenConsole();
          BoundedString reply(30);
          console.ReadLine(reply, 30);
          console.SkipLine();
          ASSERT_EQ(reply.Str(), name);
          RecordReader reader(run.input, *v.layer, 1);
          // The host was given no file, so both names must lead back to standard input.
          reader.Open(reply);
          EXPECT_EQ(ReadAll(reader, 1), (Records{"A", "B"}))
              << v.name << ", " << name << ", block " << blockSize << ", max read " << maxRead;
        }
      }
    }
  }
}

TEST(RecordReader, ReadsStandardInputAsAFile) {
  for (const Variant& v : kVariants) {
    const std::string bytes = Counting(1001);
    FakeHost host;
    host.SetStandardInput(bytes);
    RunState run(host, "", {.blockSize = 512});
    RecordReader reader(run.input, *v.layer, 2);
    // The device name is accepted in lower case too. The 1001 bytes make 501 records, the last one
    // zero-filled.
    reader.Open(Text("con"));
    EXPECT_EQ(ReadAll(reader, 2), Cut(bytes, 2)) << v.name;
  }
}

// Taking the records that are already buffered, in runs of every length up
// to all of them, gives the same records as advancing one at a time.
TEST(RecordReader, BufferedRecordsAreTheOnesAdvanceGives) {
  const std::string bytes = Counting(2051);
  for (const Variant& v : kVariants) {
    for (std::size_t length : {1, 2}) {
      const Records expected = Cut(bytes, length);
      for (std::size_t blockSize : {1, 3, 512, 65536}) {
        for (std::size_t run : {1, 2, 7, 100000}) {
          FakeHost host;
          host.AddFile("IN", bytes);
          RunState state(host, "", {.blockSize = blockSize});
          RecordReader reader(state.input, *v.layer, length);
          reader.Open(Text("IN"));
          const std::string where = std::string(v.name) + ", length " + std::to_string(length) + ", block " +
                                    std::to_string(blockSize) + ", run " + std::to_string(run);
          std::size_t index = 0;
          while (!reader.AtEnd()) {
            ASSERT_LT(index, expected.size()) << where;
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(reader.Current()), length), expected[index])
                << where << ", record " << index;
            const std::size_t buffered = reader.BufferedRecords();
            // The current record is not counted as buffered, hence the 1 taken off: at index 0 of
            // 2051 records at most 2050 can follow.
            ASSERT_LE(index + buffered, expected.size() - 1) << where;
            for (std::size_t k = 0; k < buffered; ++k)
              ASSERT_EQ(std::string(reinterpret_cast<const char*>(reader.BufferedData()) + k * length, length),
                        expected[index + 1 + k])
                  << where << ", buffered record " << k;
            // With nothing buffered the step would be 0 and index would never move, so Advance has
            // to fetch the next record or reach the end.
            if (buffered == 0) {
              reader.Advance();
              ++index;
            } else {
              // A run of 7 with 3 records buffered steps 3; a run of 100000 takes whatever is
              // buffered. The top of the loop then checks the record landed on.
              const std::size_t step = std::min(run, buffered);
              reader.AdvanceBuffered(step);
              index += step;
            }
          }
          // Catches an end reported too early; one reported too late already fails the bound on
          // index inside the loop.
          EXPECT_EQ(index, expected.size()) << where;
        }
      }
    }
  }
}

}  // namespace
