/*
 * Runs a line reader over files, pipes and typed terminal input held by a fake host, and compares
 * the lines, failures and host activity with what is expected. A table of block sizes and read
 * caps moves the block ends about, since a line must come out the same wherever its bytes are
 * split. ReadAll drives the reader in the order AtEnd, ReadLine, SkipLine; ReadLines wraps that
 * around a freshly opened file, and the console tests use ReadAll on a reader they open
 * themselves. Where a test makes its own FakeHost, it puts a ScopedHost around it before any
 * reader is made.
 */
#include "input/line_reader.h"
#include "input/record_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "direct_calls.h"
#include "fake_host.h"
#include "input/file_layer.h"
#include "output/output.h"
#include "reader_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Pairs of block size and read cap, where a cap of 0 means none. Sizes 511, 512 and 513 end the
// first block just before, on and just after byte 512, where SplitLineEnd puts its CR. The last
// two pairs have large blocks filled one byte a read, so a short read must not be taken for the
// end of the input.
const Delivery kDeliveries[] = {{1, 0},   {2, 0},   {3, 0},     {511, 0}, {512, 0},
                                {513, 0}, {65536, 0}, {512, 1}, {65536, 1}};

// The wording for a capped read is fixed at one byte, which holds as long as 1 is the one nonzero
// cap in kDeliveries.
std::string Describe(const Variant& v, const Delivery& d) {
  return std::string(v.name) + ", block " + std::to_string(d.blockSize) +
         (d.maxRead ? ", one byte a read" : "");
}

// Every line of `reader`, as the programs read them.
Lines ReadAll(LineReader& reader, std::size_t capacity) {
  Lines lines;
  // The string has the largest capacity there is, so that the limit under test is the one passed
  // to ReadLine.
  BoundedString line(BoundedString::kMaxCapacity);
  while (!reader.AtEnd()) {
    reader.ReadLine(line, capacity);
    // SkipLine drops what the capacity left over together with the line end, so the next ReadLine
    // begins on a new line. Of 200 characters read at capacity 132 it drops 68.
    reader.SkipLine();
    lines.push_back(line.Str());
    // A reader that never reports its end would otherwise loop here and fill memory. ADD_FAILURE
    // does not leave the function, hence the break.
    if (lines.size() > 10000) {
      ADD_FAILURE() << "the reader never came to its end";
      break;
    }
  }
  return lines;
}

// Opens a new reader for the content on each call, so no position or buffer carries over from one
// delivery to the next.
Lines ReadLines(const Variant& v, const Delivery& d, const std::string& content, std::size_t capacity) {
  ReaderOnFile<LineReader> opened(content, d.blockSize, d.maxRead, *v.layer);
  return ReadAll(opened.reader(), capacity);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The capacity comes last and has a default, so a case can leave it out; the expected lines are
// already cut to that capacity.
struct LineCase {
  const char* what;
  std::string input;
  Lines shortName;  // lines in the short-name variant
  Lines pathName;   // and in the path-name variant
  std::size_t capacity = 132;
};

// A CR as byte 512 of the file and its LF as byte 513.
std::string SplitLineEnd(const std::string& afterCarriageReturn) {
  std::string text;
  // Three lines of 126 + 2 bytes make 384, and 127 more make 511, so the CR that follows is byte
  // 512 and the argument starts at byte 513. With blocks of 512 the reader has to fetch the next
  // block before it knows whether an LF belongs to the CR.
  for (int i = 0; i < 3; ++i) text += Repeat('x', 126) + "\r\n";
  text += Repeat('y', 127);
  text += '\r';
  return text + afterCarriageReturn;
}

const Lines kThreeLinesOfX = {Repeat('x', 126), Repeat('x', 126), Repeat('x', 126)};
// The first list is taken by value, so kThreeLinesOfX itself stays as it is.
Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The two expectations differ where a CR has no LF behind it. The short-name variant ends the line
// at any CR and takes one LF along if it follows; the path-name variant ends a line at CR LF alone
// and keeps another CR as a character. So AB CR CR LF is "AB" and an empty line in the first, and
// one line "AB\r" in the second. In both, byte 26 ends the data and a lone LF is kept.
std::vector<LineCase> Cases() {
  const std::string long200 = Repeat('a', 132) + Repeat('b', 68);
  // Literals are split after \x1a because a hex escape takes in any hex digits that follow, and C,
  // D, A and B are such digits. The case with a NUL gives its length, 8 with the line end and 6
  // without, since a string built from the bare literal would stop at the NUL.
  return {
      {"CR LF lines", "AB\r\nCD\r\n", {"AB", "CD"}, {"AB", "CD"}},
      {"no final line end", "AB\r\nCD", {"AB", "CD"}, {"AB", "CD"}},
      {"lone LF is a character", "AB\nCD\r\n", {"AB\nCD"}, {"AB\nCD"}},
      {"lone CR", "AB\rCD\r\n", {"AB", "CD"}, {"AB\rCD"}},
      {"CR CR LF", "AB\r\r\n", {"AB", ""}, {"AB\r"}},
      {"one LF only belongs to a line end", "AB\r\n\nCD\r\n", {"AB", "\nCD"}, {"AB", "\nCD"}},
      {"CR as the last byte", "AB\r", {"AB"}, {"AB\r"}},
      {"CR then byte 26", "AB\r\x1a" "CD", {"AB"}, {"AB\r"}},
      {"byte 26 ends the data", "AB\x1a" "CD\r\n", {"AB"}, {"AB"}},
      {"byte 26 at a line start", "AB\r\n\x1a" "CD\r\n", {"AB"}, {"AB"}},
      {"empty file", "", {}, {}},
      {"file starting with 26", "\x1a" "AB\r\n", {}, {}},
      {"only CR LF", "\r\n", {""}, {""}},
      {"empty lines", "\r\n\r\nA\r\n", {"", "", "A"}, {"", "", "A"}},
      {"NUL, tab and high bytes", std::string("A\0\tB\xff\x80\r\n", 8), {std::string("A\0\tB\xff\x80", 6)},
       {std::string("A\0\tB\xff\x80", 6)}},
      {"200 characters at capacity 132", long200 + "\r\nNEXT\r\n", {Repeat('a', 132), "NEXT"},
       {Repeat('a', 132), "NEXT"}},
      {"exactly 132", Repeat('c', 132) + "\r\nNEXT", {Repeat('c', 132), "NEXT"}, {Repeat('c', 132), "NEXT"}},
      {"long line ended by 26", long200 + "\x1a" "NEXT\r\n", {Repeat('a', 132)}, {Repeat('a', 132)}},
      {"long line without line end", long200, {Repeat('a', 132)}, {Repeat('a', 132)}},
      {"capacity 1", "ABC\r\nD\r\n", {"A", "D"}, {"A", "D"}, 1},
      {"CR as byte 512, LF as byte 513", SplitLineEnd("\nB\r\n"),
       With(kThreeLinesOfX, {Repeat('y', 127), "B"}), With(kThreeLinesOfX, {Repeat('y', 127), "B"})},
      {"CR as byte 512, no LF behind it", SplitLineEnd("B\r\n"), With(kThreeLinesOfX, {Repeat('y', 127), "B"}),
       With(kThreeLinesOfX, {Repeat('y', 127) + "\rB"})},
      {"CR as byte 512 and the last byte", SplitLineEnd(""), With(kThreeLinesOfX, {Repeat('y', 127)}),
       With(kThreeLinesOfX, {Repeat('y', 127) + "\r"})},
  };
}

TEST(LineReader, LinesInBothVariantsWhereverBlocksEnd) {
  for (const LineCase& c : Cases()) {
    for (const Variant& v : kVariants) {
      // The layer's address picks the expectation: a variant with any layer other than
      // kShortNameLayer is held to the path-name lines.
      const Lines& expected = v.layer == &kShortNameLayer ? c.shortName : c.pathName;
      for (const Delivery& d : kDeliveries)
        EXPECT_EQ(ReadLines(v, d, c.input, c.capacity), expected) << c.what << " (" << Describe(v, d) << ')';
    }
  }
}

// What SkipLine says it dropped of the first line, read with capacity 4:
// any character, and how many line feeds were among them, wherever the
// blocks end.
TEST(LineReader, SkipLineTellsWhatItDropped) {
  struct DropCase {
    const char* what;
    std::string input;
    bool any;
    std::size_t lineFeeds;
  };
  // In the case of five, "ABCD" is kept and the dropped part holds one LF before X, one after it,
  // two after the 700 characters and one after Z. The LF of the closing CR LF belongs to the line
  // end and is not counted, nor is one behind the line end or behind byte 26. The long runs exceed
  // 512 bytes, so the count has to carry over from block to block.
  const DropCase cases[] = {
      {"exactly the capacity", "ABCD\r\nE\r\n", false, 0},
      {"shorter", "AB\r\n", false, 0},
      {"one more", "ABCDE\r\n", true, 0},
      {"a line feed first dropped", "ABCD\nX\r\n", true, 1},
      {"a line feed far behind", "ABCD" + Repeat('x', 1500) + "\n\r\n", true, 1},
      {"line feeds first, within and last", "ABCD\nX\n" + Repeat('y', 700) + "\n\nZ\n\r\n", true, 5},
      {"a line feed kept, not dropped", "AB\nC\r\nD\nE\r\n", false, 0},
      {"the data ends", "ABCDEF\x1a\n", true, 0},
      {"the file ends", "ABCDEF", true, 0},
      {"a line feed after the line end", "ABCDE\r\n\n", true, 0},
  };
  for (const Variant& v : kVariants) {
    for (const Delivery& d : kDeliveries) {
      for (const DropCase& c : cases) {
        ReaderOnFile<LineReader> opened(c.input, d.blockSize, d.maxRead, *v.layer);
        LineReader& reader = opened.reader();
        BoundedString line(4);
        ASSERT_FALSE(reader.AtEnd());
        reader.ReadLine(line, 4);
        const LineReader::Dropped dropped = reader.SkipLine();
        EXPECT_EQ(dropped.any, c.any) << c.what << ", " << Describe(v, d);
        EXPECT_EQ(dropped.lineFeeds, c.lineFeeds) << c.what << ", " << Describe(v, d);
      }
    }
  }
}

TEST(LineReader, AtEndStaysTrueAndAskedTwiceReadsNothingMore) {
  for (const Variant& v : kVariants) {
    ReaderOnFile<LineReader> opened("A\r\n", 512, 0, *v.layer);
    LineReader& reader = opened.reader();
    EXPECT_FALSE(reader.AtEnd()) << v.name;
    // Asking again must not use up a character: the line read next still has to be "A".
    EXPECT_FALSE(reader.AtEnd()) << v.name;
    BoundedString line(10);
    reader.ReadLine(line, 10);
    EXPECT_EQ(line.Str(), "A") << v.name;
    reader.SkipLine();
    EXPECT_TRUE(reader.AtEnd()) << v.name;
    EXPECT_TRUE(reader.AtEnd()) << v.name;
  }
}

// ------------------------------------------------------------------ misuse

TEST(LineReader, MisuseFails) {
  for (const Variant& v : kVariants) {
    FakeHost host;
    host.AddFile("IN", "");
    // Destruction runs backwards, so the readers declared below go first, while the host on which
    // they close their files still exists.
    ScopedHost scope(&host);
    BoundedString line(10);
    {
      // Never opened: reading and skipping fail with one code, asking for the end with another.
      // rfind at position 0 compares just the start of the message.
      LineReader reader(*v.layer);
      Failure f = FailureOf([&] { reader.ReadLine(line, 10); });
      EXPECT_EQ(f.code, 1102) << v.name;
      EXPECT_EQ(f.message.rfind("File not open error in file ", 0), 0u) << f.message;
      f = FailureOf([&] { reader.SkipLine(); });
      EXPECT_EQ(f.code, 1102) << v.name;
      EXPECT_EQ(f.message.rfind("File not open error in file ", 0), 0u) << f.message;
      f = FailureOf([&] { reader.AtEnd(); });
      EXPECT_EQ(f.code, 1105) << v.name;
      EXPECT_EQ(f.message.rfind("Operation error in file ", 0), 0u) << f.message;
    }
    LineReader reader(*v.layer);
    reader.Open(Text("IN"));
    // An empty file is at its end as soon as it is open, so the next two calls fail for being past
    // the end and not for a missing file.
    ASSERT_TRUE(reader.AtEnd());
    Failure f = FailureOf([&] { reader.ReadLine(line, 10); });
    EXPECT_EQ(f.code, 1103) << v.name;
    EXPECT_EQ(f.message, "Operation error in file IN") << v.name;
    f = FailureOf([&] { reader.SkipLine(); });
    EXPECT_EQ(f.code, 1103) << v.name;
    EXPECT_EQ(f.message, "Operation error in file IN") << v.name;

    // The reader still has its file open, and a second Open is refused even for the same name.
    f = FailureOf([&] { reader.Open(Text("IN")); });
    EXPECT_EQ(f.code, 1100) << v.name;
    EXPECT_EQ(f.message, "Operation error in file IN") << v.name;
    EXPECT_EQ(f.status, 0) << v.name;
  }
}

TEST(LineReader, ReadLineAtTheEndOfALineWithoutAtEndStillChecksTheEnd) {
  // ReadLine runs AtEnd itself: the caller need not.
  for (const Variant& v : kVariants) {
    ReaderOnFile<LineReader> opened("AB\r\nCD", 512, 0, *v.layer);
    LineReader& reader = opened.reader();
    BoundedString line(10);
    reader.ReadLine(line, 10);
    EXPECT_EQ(line.Str(), "AB");
    reader.SkipLine();
    reader.ReadLine(line, 10);
    EXPECT_EQ(line.Str(), "CD");
    // "CD" has no line end, so this skip stops at the end of the file. The read after it must fail
    // and not return an empty line.
    reader.SkipLine();
    EXPECT_EQ(FailureOf([&] { reader.ReadLine(line, 10); }).code, 1103) << v.name;
  }
}

// ----------------------------------------------------------------- console

TEST(LineReader, ConsoleReadsStandardInputAsUser) {
  for (const Variant& v : kVariants) {
    for (const Delivery& d : kDeliveries) {
      FakeHost host;
      host.SetStandardInput("HELLO\r\n\tX\r\n");
      host.maxRead = d.maxRead;
      ScopedHost scope(&host, d.blockSize);
      LineReader console(*v.layer);
      console.OpenConsole();
      EXPECT_EQ(ReadAll(console, 64), (Lines{"HELLO", "\tX"})) << Describe(v, d);
      BoundedString line(64);
      // ReadAll has used up the input; the failure names the console USER, where a file would give
      // its own name.
      Failure f = FailureOf([&] { console.ReadLine(line, 64); });
      EXPECT_EQ(f.message, "Operation error in file USER") << Describe(v, d);
      EXPECT_EQ(f.code, 1103);
      EXPECT_EQ(host.Out(), "") << "nothing is written after a line read from a pipe";
    }
  }
}

TEST(LineReader, ConsoleReplies) {
  // The input must not be empty, because the test looks at its last character to see whether the
  // reply has a line end.
  struct ReplyCase {
    const char* what;
    std::string input;
    std::string reply;
  };
  const ReplyCase cases[] = {
      {"Enter alone", "\r\n", ""},
      {"70 characters at capacity 64", Repeat('r', 70) + "\r\n", Repeat('r', 64)},
      {"last reply without a line end", "NAME", "NAME"},
  };
  for (const ReplyCase& c : cases) {
    for (const Variant& v : kVariants) {
      for (bool terminal : {false, true}) {
        // A second line follows a reply that has a line end.
        const bool ended = c.input.back() == '\n';
        FakeHost host;
        if (terminal) {
          // Typed: the terminal hands over the line with an LF for Enter,
          // and Ctrl-D ends a line that has none.
          std::string typed = c.input;
          // Replaces the closing CR LF, two bytes, by the single LF a terminal delivers, so an
          // input that ends in LF must have a CR before it.
          if (ended) typed.replace(typed.size() - 2, 2, "\n");
          host.SetTerminalInput(ended ? std::vector<std::string>{typed, "NEXT\n"}
                                      : std::vector<std::string>{typed, ""});
        } else {
          host.SetStandardInput(ended ? c.input + "NEXT\r\n" : c.input);
        }
        ScopedHost scope(&host);
        LineReader console(*v.layer);
        console.OpenConsole();
        BoundedString name(64);
        console.ReadLine(name, 64);
        console.SkipLine();
        const std::string where = std::string(c.what) + " (" + v.name + (terminal ? ", typed)" : ", piped)");
        EXPECT_EQ(name.Str(), c.reply) << where;
        // What follows the reply must be NEXT and nothing else: the 6 characters beyond capacity
        // 64 may not turn up as a line of their own.
        EXPECT_EQ(ReadAll(console, 64), ended ? Lines{"NEXT"} : Lines{}) << where;
      }
    }
  }
}

TEST(LineReader, ConsoleAtItsEndFailsAsUser) {
  // Byte 26 in first place hides NAME, so both inputs hold no line at all and the first read
  // already fails.
  for (const char* input : {"", "\x1a" "NAME\r\n"}) {
    for (const Variant& v : kVariants) {
      FakeHost host;
      host.SetStandardInput(input);
      ScopedHost scope(&host);
      LineReader console(*v.layer);
      console.OpenConsole();
      BoundedString name(64);
      Failure f = FailureOf([&] { console.ReadLine(name, 64); });
      EXPECT_EQ(f.message, "Operation error in file USER") << v.name;
      EXPECT_EQ(f.code, 1103) << v.name;
      EXPECT_EQ(f.status, 0) << v.name;
    }
  }
}

TEST(LineReader, TerminalLinesArriveWithCarriageReturnLineFeed) {
  for (const Variant& v : kVariants) {
    // An LF typed alone becomes CR LF, two bytes, which a block of 1 cannot hold together; the
    // second byte has to wait for the next block.
    for (std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{512}}) {
      FakeHost host;
      // Canonical mode: each read gives one typed line ending in LF; an empty
      // read at the start of a line is Ctrl-D.
      host.SetTerminalInput({"ab\tc\n", "\n", "second\n", "", "never read\n"});
      ScopedHost scope(&host, blockSize);
      LineReader console(*v.layer);
      console.OpenConsole();
      EXPECT_EQ(ReadAll(console, 64), (Lines{"ab\tc", "", "second"})) << v.name << ", block " << blockSize;
      EXPECT_EQ(host.Out(), "") << "the terminal's echo has ended each line";
    }
  }
}

TEST(LineReader, TerminalLineIsDeliveredBeforeTheNextIsAskedFor) {
  for (const Variant& v : kVariants) {
    WatchingHost host;
    host.SetTerminalInput({"first\n", "second\n", ""});
    ScopedHost scope(&host);
    LineReader console(*v.layer);
    console.OpenConsole();
    BoundedString line(64);
    // All three calls must manage with one read. A reader that looked ahead for more input would
    // make the user type the second line before the first is answered.
    ASSERT_FALSE(console.AtEnd());
    console.ReadLine(line, 64);
    console.SkipLine();
    EXPECT_EQ(line.Str(), "first");
    EXPECT_EQ(host.ReadsOn(kStandardInput), 1) << v.name << ": the first line needed no second read";
  }
}

// Standard input, and any input that is not a regular file, may wait for
// whoever reads the output: what was written is out before it is read.
TEST(LineReader, OutputIsWrittenOutBeforeAReadThatMayWait) {
  struct WaitCase {
    const char* name;  // nullptr: the console reader
    bool flushed;
  };
  const WaitCase cases[] = {{nullptr, true}, {"CON", true}, {"ERR", true}, {"IN", false}};
  for (const Variant& v : kVariants) {
    for (const WaitCase& c : cases) {
      if (c.name && std::string(c.name) == "ERR" && v.layer == &kShortNameLayer) continue;  // a disk name there
      SCOPED_TRACE(std::string(v.name) + ": " + (c.name ? c.name : "console"));
      WatchingHost host;
      // The same text waits on standard input, standard error and disk, so one check of the line
      // serves whichever source a case opens.
      host.SetStandardInput("REPLY\r\n");
      host.SetErrorInput("REPLY\r\n");
      host.AddFile("IN", "REPLY\r\n");
      ScopedHost scope(&host);
      LineReader reader(*v.layer);
      if (c.name) reader.Open(Text(c.name));
      else reader.OpenConsole();
      // Written after opening and before the first ReadLine, so that the output recorded at the
      // first read shows whether reading itself wrote the prompt out.
      StandardOutput().Write("Enter input file name: ");
      BoundedString line(64);
      reader.ReadLine(line, 64);
      EXPECT_EQ(line.Str(), "REPLY");
      // Stops here if no read was recorded, as front() on an empty vector is undefined.
      ASSERT_FALSE(host.outAtRead.empty());
      // A regular file may be read while output waits in the buffer.
      EXPECT_EQ(host.outAtRead.front(), c.flushed ? "Enter input file name: " : "");
    }
  }
}

TEST(LineReader, TerminalCtrlZAtALineStartEndsTheInput) {
  for (const Variant& v : kVariants) {
    FakeHost host;
    // The typed line holds byte 26 at its start, so it yields no line, and "two" must not appear.
    host.SetTerminalInput({"one\n", "\x1a\n", "two\n"});
    ScopedHost scope(&host);
    LineReader console(*v.layer);
    console.OpenConsole();
    EXPECT_EQ(ReadAll(console, 64), Lines{"one"}) << v.name;
  }
}


// Each reader closes the file it opened; the shared standard input stays.
TEST(Readers, CloseWhatTheyOpened) {
  for (const Variant& v : kVariants) {
    FakeHost host;
    host.AddFile("IN", "AB\r\n");
    host.SetStandardInput("CD\r\n");
    ScopedHost scope(&host);
    {
      LineReader lines(*v.layer);
      RecordReader records(*v.layer, 1);
      lines.Open(Text("IN"));
      records.Open(Text("IN"));
      LineReader console(*v.layer);
      console.OpenConsole();
      // Both readers have IN open at once and count separately; the console reader adds nothing to
      // the count.
      EXPECT_EQ(host.OpenCount(), 2u) << v.name;
    }
    EXPECT_EQ(host.OpenCount(), 0u) << v.name;
    LineReader again(*v.layer);
    // Opens standard input by name, here in lower case. Getting "CD" shows that the console reader
    // destroyed above neither closed the input nor took anything from it.
    again.Open(Text("con"));
    BoundedString line(10);
    again.ReadLine(line, 10);
    EXPECT_EQ(line.Str(), "CD") << v.name;
  }
}

}  // namespace
