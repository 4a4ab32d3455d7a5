// Reading the dumps back: every byte of a file must be recoverable from what
// NIBLO and WORVE show of it, line by line and label by label.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_data.h"
#include "same_bytes.h"

namespace {

const std::string kNibloBannerLine = "Byte File Dump program -- output in base 10 and base 16";
const std::string kWorveBannerLine = "Integer File Dump program -- output in base 10";

// The dump lines between the banner block and the closing empty line.
std::vector<std::string> DumpLines(const std::string& out, const std::string& banner, std::string& problem) {
  std::vector<std::string> lines = CrlfLines(out);
  if (lines.size() < 4 || lines[0] != banner || lines[1] != "" || lines.back() != "") {
    problem = "banner or closing lines wrong";
    return {};
  }
  // An empty file has no dump line, and the empty line before the first
  // label stands in its place.
  if (lines.size() == 4) return {};
  // The lines are still returned, but the readers' loops run only while `problem` is empty, so
  // none of them is read.
  if (lines[2] != "") problem = "no empty line before the first dump line";
  // Leaves out the banner, the two empty lines after it and the closing one: of 5 lines only the
  // one at index 3 remains.
  return {lines.begin() + 3, lines.end() - 1};
}

std::int16_t LabelOf(std::size_t index) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(index * 8)); }

// NIBLO: "label :hex|  " then entries of 8 characters: blank, view, 3
// decimal digits, ":", 2 hex digits. Gives the bytes, or sets `problem`.
std::string ReadNibloDump(const std::string& out, std::string& problem) {
  std::string bytes;
  std::vector<std::string> lines = DumpLines(out, kNibloBannerLine, problem);
  for (std::size_t i = 0; i < lines.size() && problem.empty(); ++i) {
    const std::string& line = lines[i];
    const std::size_t bar = line.find('|');
    const std::int16_t label = LabelOf(i);
    // Base 16 in 4 places, zero-padded, a minus sign leading the zeros.
    char hex[8];
    // The minus sign takes one of the 4 places, so -8 gives -008. The label is widened to int
    // before it is negated, so -32768 gives -8000, which is 5 characters and still fits.
    std::snprintf(hex, sizeof hex, label < 0 ? "-%03X" : "%04X", static_cast<unsigned>(label < 0 ? -label : label));
    char decimal[8];
    std::snprintf(decimal, sizeof decimal, "%5d", label);
    const std::string expectedLabel = std::string(decimal) + " :" + hex + "|  ";
    if (bar == std::string::npos || line.compare(0, bar + 3, expectedLabel) != 0) {
      problem = "line " + std::to_string(i) + " has label [" + line.substr(0, bar + 3) + "], expected [" +
                expectedLabel + "]";
      break;
    }
    const std::string entries = line.substr(bar + 3);
    // A line holds up to 8 entries of 8 characters, and only the last line may hold fewer: 9 bytes
    // make one line of 64 characters and one of 8.
    if (entries.size() % 8 != 0 || entries.empty() || entries.size() > 64 || (entries.size() < 64 && i + 1 != lines.size())) {
      problem = "line " + std::to_string(i) + " has entries of " + std::to_string(entries.size()) + " characters";
      break;
    }
    for (std::size_t e = 0; e < entries.size(); e += 8) {
      // The byte is taken from the hex digits and the other two views are checked against it. In "
      // A 65:41" the hex gives 65, the decimal places give 65, and the view must be A.
      const unsigned value = static_cast<unsigned>(std::strtoul(entries.substr(e + 6, 2).c_str(), nullptr, 16));
      const unsigned decimal = static_cast<unsigned>(std::atoi(entries.substr(e + 2, 3).c_str()));
      // A dot stands for byte 46 as well as for the unprintable ones, so the view can confirm a
      // value but not supply it.
      const char view = value >= 32 && value <= 126 ? static_cast<char>(value) : '.';
      if (entries[e] != ' ' || entries[e + 1] != view || entries[e + 5] != ':' || decimal != value) {
        problem = "line " + std::to_string(i) + ": entry [" + entries.substr(e, 8) + "] does not agree with itself";
        // Leaves the entries only; the loop over the lines ends because `problem` is now set.
        break;
      }
      bytes += static_cast<char>(value);
    }
  }
  return bytes;
}

// WORVE: "label|  " then items of 9 characters: view, value in 6, two blanks.
std::string ReadWorveDump(const std::string& out, std::string& problem) {
  std::string bytes;
  std::vector<std::string> lines = DumpLines(out, kWorveBannerLine, problem);
  for (std::size_t i = 0; i < lines.size() && problem.empty(); ++i) {
    const std::string& line = lines[i];
    const std::size_t bar = line.find('|');
    char labelText[16];
    std::snprintf(labelText, sizeof labelText, "%5d|  ", LabelOf(i));
    if (bar == std::string::npos || line.compare(0, bar + 3, labelText) != 0) {
      problem = "line " + std::to_string(i) + " has label [" + line.substr(0, bar + 3) + "]";
      break;
    }
    const std::string items = line.substr(bar + 3);
    // Up to 8 items of 9 characters make 72, and again only the last line may be shorter.
    if (items.size() % 9 != 0 || items.empty() || items.size() > 72 || (items.size() < 72 && i + 1 != lines.size())) {
      problem = "line " + std::to_string(i) + " has items of " + std::to_string(items.size()) + " characters";
      break;
    }
    for (std::size_t t = 0; t < items.size(); t += 9) {
      const int value = std::atoi(items.substr(t + 1, 6).c_str());
      // The view goes by the whole integer, not its low byte: 321 is hex 0141 and shows a dot,
      // although its low byte is an A.
      const char view = value >= 32 && value <= 126 ? static_cast<char>(value) : '.';
      // The range must hold before the value is narrowed below: six places have room for 99999,
      // which would otherwise be cut to 16 bits and give wrong bytes.
      if (items[t] != view || items.compare(t + 7, 2, "  ") != 0 || value < -32768 || value > 32767) {
        problem = "line " + std::to_string(i) + ": item [" + items.substr(t, 9) + "] does not agree with itself";
        break;
      }
      const auto bits = static_cast<std::uint16_t>(value);
      // Low byte first, as the file holds them: -191 is hex FF41 and gives 41, then FF.
      bytes += static_cast<char>(bits & 0xFF);
      bytes += static_cast<char>(bits >> 8);
    }
  }
  return bytes;
}

TEST(DumpReadback, DumpsGiveTheFilesBytesBack) {
  // The sizes lie around the ends of a line and the wrap of the labels. NIBLO's label is 0 again
  // at byte 65536; WORVE counts integers, so 65537 bytes make 32769 of them and the last line is
  // labelled -32768.
  const std::size_t sizes[] = {0, 1, 7, 8, 9, 511, 512, 513, 65535, 65536, 65537, 200003};
  for (std::size_t size : sizes) {
    const std::string file = RandomBytes(size, static_cast<unsigned>(size) + 1);
    ScratchDir dir({{"RANDOM.BIN", file}});

    std::string problem;
    ProgramResult niblo = RunBuiltProgram("niblo", {"RANDOM.BIN"}, "", dir.Path());
    ASSERT_EQ(niblo.status, 0) << size;
    std::string back = ReadNibloDump(niblo.out, problem);
    // Stops the test here, since a reader that met a problem returns only the bytes before it.
    ASSERT_EQ(problem, "") << "niblo, " << size << " bytes";
    EXPECT_TRUE(SameBytes(back, file)) << "niblo, " << size << " bytes: the dump holds other bytes";

    // WORVE pads a last odd byte with a zero.
    std::string padded = file;
    // 7 bytes are dumped as 4 integers and so read back as 8 bytes.
    if (size % 2 == 1) padded += '\0';
    for (const char* program : {"worve", "worve-shortname"}) {
      ProgramResult worve = RunBuiltProgram(program, {"RANDOM.BIN"}, "", dir.Path());
      ASSERT_EQ(worve.status, 0) << program << ", " << size;
      problem.clear();
      back = ReadWorveDump(worve.out, problem);
      ASSERT_EQ(problem, "") << program << ", " << size << " bytes";
      EXPECT_TRUE(SameBytes(back, padded)) << program << ", " << size << " bytes: the dump holds other bytes";
    }
  }
}

}  // namespace
