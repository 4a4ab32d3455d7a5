// spral's block walk at every kernel level this machine runs, against the
// expansion model line by line: what it takes must be whole lines, written as
// the line path writes them, and on ordinary text it must take nearly all.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "expansion_model.h"
#include "kernels/kernels.h"
#include "line_limits.h"
#include "machine_levels.h"
#include "random_data.h"
#include "spral.h"
#include "same_bytes.h"

namespace {

std::vector<const Kernels*> WalkLevels() { return MachineLevels(); }

struct Walked {
  std::size_t taken;
  std::string out;
  std::size_t lines;
};

// The walk over `text`, with tabs and CRs in the bytes behind it, which it
// may read but must not take; `room` bytes of output with a guard behind.
Walked Walk(const Kernels* level, std::int16_t width, const std::string& text, std::size_t room = 1 << 16) {
  std::vector<unsigned char> in(text.begin(), text.end());
  for (int i = 0; i < 256; ++i) in.push_back(i % 3 == 0 ? '\r' : '\t');
  constexpr std::size_t kGuard = 64;
  std::vector<unsigned char> out(room + kGuard, '#');
  const WalkResult r =
      level->walkBlocks(width, spral::kColumnLimit, in.data(), text.size(), out.data(), room);
  for (std::size_t i = room; i < room + kGuard; ++i)
    if (out[i] != '#') ADD_FAILURE() << "wrote past its room at " << i;
  EXPECT_LE(r.written, room);
  return {r.taken, std::string(reinterpret_cast<const char*>(out.data()), r.written), r.lines};
}

// The lines of `text` as the line input splits them: at a CR, which takes a
// line feed right behind it; each cut to the 132 characters kept.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines.back() += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.emplace_back();
  }
  lines.pop_back();  // what follows the last line end
  for (std::string& line : lines)
    if (line.size() > 132) line.resize(132);
  return lines;
}

// What the line path writes for the whole lines at the start of `text`.
std::string ModelOutput(std::int16_t width, const std::string& text) {
  std::string out;
  for (const std::string& line : LinesOf(text)) out += ModelExpansion(width, line, spral::kColumnLimit) + "\r\n";
  return out;
}

// The walk at `level` on `text`: it takes whole lines only, never a CR whose
// line feed it leaves behind, and writes exactly the model's output for them.
// Gives what it took.
std::size_t ExpectLikeModel(const Kernels* level, std::int16_t width, const std::string& text) {
  const Walked walked = Walk(level, width, text);
  const std::string taken = text.substr(0, walked.taken);
  const std::string where = std::string(level->name) + ", width " + std::to_string(width);
  if (!taken.empty()) {
    const bool endsLine = taken.back() == '\r' || (taken.size() >= 2 && taken.substr(taken.size() - 2) == "\r\n");
    EXPECT_TRUE(endsLine) << where << ": took " << walked.taken << " bytes, not ending a line";
    if (taken.back() == '\r' && walked.taken < text.size()) {
      EXPECT_NE(text[walked.taken], '\n') << where << ": left the line feed of a line end";
    }
  }
  EXPECT_EQ(walked.lines, LinesOf(taken).size()) << where;
  EXPECT_TRUE(walked.out == ModelOutput(width, taken))
      << where << ": \"" << Shown(walked.out) << "\"\nmodel: \"" << Shown(ModelOutput(width, taken)) << '"';
  return walked.taken;
}

// Short lines of words and tabs, none near a limit at widths up to 8; a
// quarter of them ended by a CR alone, unless all end in CR LF.
std::string OrdinaryText(std::mt19937& random, std::size_t size, bool crLfOnly = false) {
  std::string text;
  while (text.size() < size) {
    const std::size_t words = random() % 8;
    for (std::size_t i = 0; i < words; ++i) {
      text += random() % 3 == 0 ? '\t' : ' ';
      text.append(1 + random() % 9, static_cast<char>('a' + random() % 26));
    }
    text += random() % 4 == 0 && !crLfOnly ? "\r" : "\r\n";
  }
  return text;
}

// On ordinary text the walk takes all but the last line or two, in blocks
// that are calm and blocks that are not.
TEST(BlockWalk, TakesOrdinaryTextLikeTheModel) {
  std::mt19937 random(11);
  for (const Kernels* level : WalkLevels()) {
    for (std::int16_t width : {1, 2, 3, 4, 5, 7, 8}) {
      for (std::size_t size : {65u, 100u, 1000u, 20000u}) {
        const std::string text = OrdinaryText(random, size);
        const std::size_t taken = ExpectLikeModel(level, width, text);
        EXPECT_GE(taken + 64 + 120, text.size()) << level->name << ", width " << width;
      }
    }
  }
}

// Every width the command line can give, and on text of long and short
// lines, tabs in runs, lone CRs and LFs, every byte but 26.
TEST(BlockWalk, EveryWidth) {
  std::mt19937 random(5);
  std::vector<std::string> texts = {OrdinaryText(random, 700), RandomText(700, 8)};
  for (const Kernels* level : WalkLevels())
    for (int width = 1; width <= 32767; ++width)
      for (const std::string& text : texts) ExpectLikeModel(level, static_cast<std::int16_t>(width), text);
}

TEST(BlockWalk, RandomText) {
  for (const Kernels* level : WalkLevels())
    for (std::int16_t width : {1, 2, 3, 4, 6, 8, 9, 16, 17, 31, 32, 33, 63, 64, 65, 100, 128, 250, 4096})
      for (unsigned seed = 0; seed < 12; ++seed) ExpectLikeModel(level, width, RandomText(6000, seed * 31 + 7));
}

// Lines of every length around the 132 characters kept, and expansions of
// every length around the 250-column limit: those beyond go to the line path,
// and nothing the walk takes differs from it.
TEST(BlockWalk, LinesAroundTheLimits) {
  std::mt19937 random(23);
  for (const Kernels* level : WalkLevels()) {
    for (std::size_t length = 100; length <= 140; ++length) {
      for (std::size_t shift = 0; shift < 64; shift += 7) {
        const std::string lead = OrdinaryText(random, shift) + std::string(shift, 'p') + "\r\n";
        const std::string text = lead + std::string(length, 'x') + "\r\n" + OrdinaryText(random, 300);
        const std::size_t taken = ExpectLikeModel(level, 8, text);
        if (length <= 132) {
          EXPECT_GT(taken, lead.size() + length) << "a line of " << length << " was left";
        }
      }
    }
    // Tabs at the start, then characters up to columns 244 to 252, from every
    // place in a block, some lines within one block: the last character may
    // be one the limit refuses.
    for (std::size_t start = 1; start < 64; ++start) {
      for (std::size_t tabs = 10; tabs <= 31; ++tabs) {
        for (std::size_t columns = 244; columns <= 252; ++columns) {
          if (8 * tabs > columns) continue;
          const std::string line = std::string(tabs, '\t') + std::string(columns - 8 * tabs, 'x');
          ExpectLikeModel(level, 8, std::string(start - 1, 'p') + "\r" + line + "\r\n" + OrdinaryText(random, 200));
        }
      }
    }
    // Tabs that bring a line to columns 240 to 256 at once or step by step.
    for (std::int16_t width : {1, 4, 8, 16, 40, 60, 64, 120, 247, 248, 249, 250}) {
      for (std::size_t chars = 0; chars < 20; ++chars) {
        for (std::size_t tabs = 1; tabs <= 40; tabs += 3) {
          std::string line = std::string(chars, 'c');
          for (std::size_t t = 0; t < tabs; ++t) line += t % 2 ? "\tz" : "\t";
          ExpectLikeModel(level, width, OrdinaryText(random, 50) + line + "\r\n" + OrdinaryText(random, 200));
        }
      }
    }
  }
}

// A tab, a CR, a CR LF, a CR with its LF in the next block, and a byte 26 at
// every place of the first three blocks.
TEST(BlockWalk, EventsAtEveryPlaceOfABlock) {
  std::mt19937 random(29);
  for (const Kernels* level : WalkLevels()) {
    for (const std::string event : {"\t", "\r", "\r\n", "\r\r", "\n", "\x1a"}) {
      for (std::size_t at = 0; at < 192; ++at) {
        std::string text = OrdinaryText(random, 400);
        text.replace(at, event.size(), event);
        const std::size_t taken = ExpectLikeModel(level, 8, text);
        if (event == "\x1a") {
          EXPECT_LE(taken, at) << "took a byte 26 at " << at;
        }
      }
    }
  }
}

// DOS text, every line ended by CR LF, where the wider levels copy across
// line ends: lines ending at every place of a block (a CR last in one and its
// LF first in the next among them) at widths of both fills, and a lone CR, a
// lone LF, a tab before a CR or a CR with an LF one byte further at every
// place among short lines and among lines of about a block.
TEST(BlockWalk, DosTextAtEveryPlaceOfABlock) {
  std::mt19937 random(37);
  for (const Kernels* level : WalkLevels()) {
    for (std::int16_t width : {1, 3, 4, 8, 16, 17, 32, 64}) {
      for (std::size_t lead = 0; lead < 64; ++lead) {
        const std::string text = std::string(lead, 'p') + "\r\n" + OrdinaryText(random, 600, true);
        const std::size_t taken = ExpectLikeModel(level, width, text);
        if (width <= 8) {
          EXPECT_GE(taken + 64 + 120, text.size()) << level->name << ", width " << width << ", lead " << lead;
        }
      }
    }
    std::string longLines;
    while (longLines.size() < 400) {
      for (std::size_t i = 60 + random() % 50; i > 0; --i) longLines += i % 16 == 0 ? '\t' : 'w';
      longLines += "\r\n";
    }
    for (const std::string odd : {"\r", "\n", "\t\r", "\ra\n"}) {
      for (std::size_t at = 0; at < 192; ++at) {
        for (std::string text : {OrdinaryText(random, 400, true), longLines}) {
          text.insert(at, odd);
          ExpectLikeModel(level, 8, text);
        }
      }
    }
  }
}

// A CR as the last byte of the walk's last block: its line feed, if any, is
// not in sight, so that line is left.
TEST(BlockWalk, LeavesALineEndedAtTheLastBlockByte) {
  for (const Kernels* level : WalkLevels()) {
    for (std::size_t size = 64; size <= 200; ++size) {
      std::string text(size, 'a');
      for (std::size_t i = 9; i + 1 < size; i += 10) text[i] = '\r';
      text[size - 1] = '\r';
      const std::size_t taken = ExpectLikeModel(level, 8, text);
      EXPECT_LT(taken, size) << level->name << ": took a CR whose next byte is not buffered";
    }
  }
}

// With little output room it stops at a line end, and the next call goes on
// from there to the same output.
TEST(BlockWalk, StopsWhenTheRoomRunsShort) {
  std::mt19937 random(31);
  const std::string text = OrdinaryText(random, 200000);
  for (const Kernels* level : WalkLevels()) {
    EXPECT_EQ(Walk(level, 8, text, kWalkBlockRoom - 1).taken, 0u);
    std::string out;
    std::size_t at = 0;
    for (;;) {
      const Walked walked = Walk(level, 8, text.substr(at), 2 * kWalkBlockRoom);
      if (walked.taken == 0) break;
      at += walked.taken;
      out += walked.out;
    }
    EXPECT_GT(at, 190000u);
    EXPECT_TRUE(SameBytes(out, ModelOutput(8, text.substr(0, at))));
  }
}

}  // namespace
