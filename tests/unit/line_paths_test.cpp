// Lines taken whole from the input buffer must come out exactly as lines read
// through ReadLine and SkipLine, wherever reads and line ends fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "crlf.h"
#include "expansion_model.h"
#include "in_process.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "kernels/kernel_choice.h"
#include "kernels/kernels.h"
#include "machine_levels.h"
#include "output/output.h"
#include "program_bodies.h"
#include "random_data.h"
#include "reader_fixture.h"
#include "spral.h"
#include "same_bytes.h"

namespace {

// Random text with a byte 26 placed near its end, so that the input
// reaches there.
std::string TextEndingAt26(std::size_t size, unsigned seed) {
  std::string text = RandomText(size, seed);
  if (size > 10) text[size - 7] = '\x1a';
  return text;
}

// Short lines of words and tabs, as most text is: the block walk takes them.
std::string ShortLines(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    for (std::size_t words = random() % 8; words > 0; --words) {
      text += random() % 3 == 0 ? '\t' : ' ';
      text.append(1 + random() % 9, static_cast<char>('a' + random() % 26));
    }
    // Now and then a line feed that ends no line: inside a line, or first in one.
    static constexpr const char* kEnds[] = {"\r", "\r\n\n", "\n", "\r\n", "\r\n", "\r\n", "\r\n", "\r\n"};
    text += random() % 4 == 0 ? kEnds[random() % 8] : "\r\n";
  }
  text.resize(size);
  return text;
}

RunResult RunSpral(const Kernels& kernels, const std::string& text, const std::string& width, std::size_t blockSize,
                   std::size_t maxRead) {
  FakeHost host;
  host.maxRead = maxRead;
  host.AddFile("IN.TXT", text);
  return RunInProcess(host, " IN.TXT " + width, SpralRun, nullptr, {.blockSize = blockSize, .kernels = &kernels});
}

// What standard error says at the end, worked out from the text alone (the
// body runs under the in-process name, "test"):
// lines as the short-name variant ends them, each cut when it is longer than
// 132 characters or when its expansion with no limit is longer than the
// one within column 250, and the line feeds left inside them.
std::string ModelNotice(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  bool started = false;
  for (std::size_t i = 0; i < text.size() && text[i] != '\x1a'; ++i) {
    if (text[i] != '\r') {
      line += text[i];
      started = true;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
    started = false;
  }
  if (started) lines.push_back(line);
  std::size_t cut = 0, firstCut = 0, lineFeeds = 0, firstLineFeed = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (const auto feeds = std::count(lines[n].begin(), lines[n].end(), '\n')) {
      if (lineFeeds == 0) firstLineFeed = n + 1;
      lineFeeds += static_cast<std::size_t>(feeds);
    }
    const std::string kept = lines[n].substr(0, 132);
    if (lines[n].size() <= 132 && ModelExpansion(width, kept, 250) == ModelExpansion(width, kept, 1 << 20)) continue;
    if (cut++ == 0) firstCut = n + 1;
  }
  std::vector<std::string> parts;
  if (cut != 0)
    parts.push_back(std::to_string(cut) + (cut == 1 ? " line" : " lines") +
                    " cut at 132 characters or column 250, the first is line " + std::to_string(firstCut));
  if (lineFeeds != 0)
    parts.push_back(std::to_string(lineFeeds) + (lineFeeds == 1 ? " line feed" : " line feeds") +
                    " without a carriage return, the first in line " + std::to_string(firstLineFeed) +
                    ": for LF text use sed 's/$/\\r/' FILE | spral CON");
  // A byte 26 with text behind it.
  const std::size_t eot = text.find('\x1a');
  if (eot != std::string::npos && eot + 1 < text.size()) {
    const std::size_t after = text.size() - eot - 1;
    parts.push_back("the text ended at a byte 26 (Ctrl-Z) in line " +
                    std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(eot), '\r')) +
                    ", and the " + std::to_string(after) +
                    (after == 1 ? " byte after it was" : " bytes after it were") +
                    " not read: to read past it use tr -d '\\032' < FILE | spral CON");
  }
  if (parts.empty()) return "";
  std::string joined = "test: " + parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) joined += "; " + parts[i];
  return joined + "\n";
}

TEST(SpralPaths, SameOutputAtEveryBlockSizeReadCapAndWidth) {
  for (std::size_t blockSize : {1, 2, 3, 7, 131, 512, 4096, 65536}) {
    for (std::size_t maxRead : {0, 5}) {
      for (const auto& [width, columns] : {std::pair{"/T1", 1}, {"/T3", 3}, {"/T4", 4}, {"", 8}, {"/T100", 100}, {"/T1000", 1000}}) {
        for (unsigned seed = 0; seed < 6; ++seed) {
          // Up to past the second block of 4096 bytes, and once past 65536.
          const std::size_t size = seed == 5 && maxRead == 0 && blockSize >= 512 ? 70001 : 1 + seed * 1700;
          const unsigned textSeed = seed * 7 + static_cast<unsigned>(blockSize);
          const std::string text = seed % 2 ? ShortLines(size, textSeed) : TextEndingAt26(size, textSeed);
          // Reads of one byte never hold a whole line: every line goes
          // through ReadLine and SkipLine.
          RunResult plain = RunSpral(PlainKernels(), text, width, 1, maxRead);
          ASSERT_EQ(plain.status, 0);
          // The cut lines and line feeds are counted whichever path took them.
          const std::string note = ModelNotice(text, columns);
          ASSERT_EQ(plain.err, note) << "block " << blockSize << ", width " << width << ", seed " << seed << ", plain";
          for (const Kernels* level : MachineLevels()) {
            RunResult fast = RunSpral(*level, text, width, blockSize, maxRead);
            ASSERT_TRUE(SameBytes(fast.out, plain.out))
                << level->name << ", block " << blockSize << ", reads of " << maxRead << ", width "
                << width << ", seed " << seed;
            ASSERT_EQ(fast.err, note) << level->name << ", block " << blockSize << ", width " << width
                                      << ", seed " << seed << ", fast";
          }
        }
      }
    }
  }
}

// The widest expanded line (249 characters, and room for the expansion's
// slack asked for) at each place near the end of either output buffer, with
// more than a buffer of output after it: the room check must hand the
// buffer over in time, or the expansion writes past its end.
TEST(SpralPaths, WidestLineAtTheEndOfEachOutputBuffer) {
  constexpr std::size_t kBuffer = Output::kCapacity;
  const std::string filler(100, 'x');  // 102 bytes of output with its line end
  const std::string widest(40, '\t');  // 249 blanks at width 8
  std::string after;
  while (after.size() < kBuffer + 1000) after += "ab\tcd\t\t" + filler.substr(0, after.size() % 90) + "\r\n";
  std::string afterOut;
  for (const std::string& line : CrlfLines(after)) afterOut += ModelExpansion(8, line, spral::kColumnLimit) + "\r\n";
  ASSERT_EQ(ModelExpansion(8, widest, spral::kColumnLimit).size(), 249u);

  for (std::size_t end : {kBuffer, 2 * kBuffer}) {
    for (std::size_t room = 0; room <= 300; room += room < 8 || room >= 240 ? 1 : 29) {
      // Output of `end - room` bytes before the widest line.
      const std::size_t before = end - room - 2;
      std::string text;
      for (std::size_t i = 0; i < before / 102; ++i) text += filler + "\r\n";
      text += std::string(before % 102, 'y') + "\r\n";
      const std::string expected = text + std::string(249, ' ') + "\r\n" + afterOut;
      text += widest + "\r\n" + after;
      for (OutputWriterMode mode : {OutputWriterMode::kNever, OutputWriterMode::kAuto}) {
        FakeHost host;
        host.AddFile("IN.TXT", text);
        // Blocks of 4000 bytes end nowhere near the widest line: it goes the fast way.
        const RunResult r = RunInProcess(host, " IN.TXT", SpralRun, nullptr,
                                         {.blockSize = 4000, .writerMode = mode});
        ASSERT_EQ(r.status, 0);
        ASSERT_TRUE(SameBytes(r.out, expected)) << "room " << room << " before byte " << end;
      }
    }
  }
}

// Both variants, through the reader itself: a line taken whole equals the
// line read with capacity 255 and skipped.
std::vector<std::string> ReadLines(const FileLayer& layer, const std::string& text, std::size_t blockSize,
                                   bool takeWhole) {
  std::vector<std::string> lines;
  {
    ReaderOnFile<LineReader> on(text, blockSize, 0, layer);
    LineReader& reader = on.reader();
    BoundedString line(255);
    for (;;) {
      const unsigned char* whole;
      std::size_t length;
      if (takeWhole && reader.TakeBufferedLine(on.run().kernels, whole, length)) {
        lines.emplace_back(reinterpret_cast<const char*>(whole), std::min<std::size_t>(length, 255));
        continue;
      }
      if (reader.AtEnd()) break;
      reader.ReadLine(line, 255);
      reader.SkipLine();
      lines.emplace_back(line.View());
    }
  }
  return lines;
}

TEST(BufferedLines, SameLinesAsReadLineInBothVariants) {
  for (const FileLayer* layer : {&kShortNameLayer, &kPathNameLayer}) {
    for (std::size_t blockSize : {1, 2, 5, 64, 512, 65536}) {
      for (unsigned seed = 0; seed < 8; ++seed) {
        const std::string text = TextEndingAt26(seed == 7 ? 70001 : 200 + seed * 900, seed + 100);
        EXPECT_EQ(ReadLines(*layer, text, blockSize, false), ReadLines(*layer, text, blockSize, true))
            << (layer == &kShortNameLayer ? "short names" : "path names") << ", block " << blockSize
            << ", seed " << seed;
      }
    }
  }
}

}  // namespace
