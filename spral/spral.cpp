#include "spral.h"

#include <cstring>

#include "command.h"
#include "file_layer.h"
#include "line_reader.h"
#include "output.h"

namespace spral {

void ShowHelp(Parameters& parameters) {
  static constexpr const char* kBox[] = {
      "+----------------------------------------------------------+",
      "|                                                          |",
      "|                     S P R A L                            |",
      "|                                                          |",
      "|    This program expands tabs into spaces.                |",
      "|                                                          |",
      "|    This syntax is:                                       |",
      "|      SPRAL FileName /T#                                  |",
      "|                                                          |",
      "|      # is the tab value; the default is 8.               |",
      "|                                                          |",
      "|       FileName is the input file.                        |",
      "|       FileName may be a DOS 2.0 path name.               |",
      "|       Output is to standard output.                      |",
      "|                                                          |",
      "+----------------------------------------------------------+",
      "|    Part of the file utilities: SPRAL, WORVE, NIBLO.      |",
      "|    Rebuilt for Linux; output lines end in CR LF.         |",
      "|    Exit status: 0 done, 1 failure report, 2 usage.       |",
      "+----------------------------------------------------------+",
  };
  Output& out = StandardOutput();
  for (const char* line : kBox) {
    out.Write(line, std::strlen(line));
    out.LineEnd();
  }
  out.LineEnd();
  parameters.stop = true;
}

void ReadParameters(Parameters& parameters) {
  parameters.stop = false;
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  if (!command::NextParam(isSwitch, isNumber, letter, 64, parameters.fileName, value)) {
    ShowHelp(parameters);
    return;
  }
  Output& out = StandardOutput();
  if (isSwitch) {
    parameters.stop = true;
    parameters.status = 2;
    out.Write("Missing, misplaced, or invalid File Specifier");
    out.LineEnd();
    return;
  }
  BoundedString widthText(80);
  if (command::NextParam(isSwitch, isNumber, letter, 80, widthText, value)) {
    // Width 0 would divide by zero and a negative one deletes every tab.
    if (!isNumber || value < 1) {
      parameters.stop = true;
      parameters.status = 2;
      out.Write("Invalid Tab Value");
      out.LineEnd();
      return;
    }
    parameters.tabWidth = value;
  } else {
    parameters.tabWidth = 8;
  }
}

void ExpandTabs(std::int16_t width, const BoundedString& source, BoundedString& destination,
                std::int16_t limit) {
  destination.Clear();
  int column = 1;
  const std::size_t size = source.Size();
  const unsigned char* text = source.Data();
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] == '\t') {
      // A width of 0 never reaches here from the command line; treat it as
      // adding nothing rather than dividing by it.
      int blanks = width == 0 ? 0 : width - (column - 1) % width;
      while (blanks > 0) {
        destination.Append(' ');
        if (++column >= limit) return;
        --blanks;
      }
      continue;
    }
    // A run of ordinary characters up to the next tab, cut at the limit.
    const void* tab = std::memchr(text + i, '\t', size - i);
    const std::size_t end = tab ? static_cast<std::size_t>(static_cast<const unsigned char*>(tab) - text) : size;
    std::size_t run = end - i;
    const std::size_t room = column + 1 < limit ? static_cast<std::size_t>(limit - column - 1) : 0;
    const bool cut = run > room;
    if (cut) run = room;
    if (run <= destination.Capacity() - destination.Size()) {
      destination.AppendUnchecked(text + i, run);
    } else {
      for (std::size_t k = 0; k < run; ++k) destination.Append(text[i + k]);
    }
    if (cut) return;
    column += static_cast<int>(run);
    i = end - 1;
  }
}

int Run() {
  LineReader input(kShortNameLayer);
  Parameters parameters;
  ReadParameters(parameters);
  if (parameters.stop) return parameters.status;

  input.Open(parameters.fileName);
  BoundedString line(132);
  BoundedString expanded(255);
  Output& out = StandardOutput();
  while (!input.AtEnd()) {
    input.ReadLine(line, 132);
    input.SkipLine();
    ExpandTabs(parameters.tabWidth, line, expanded, kColumnLimit);
    out.Write(expanded.Data(), expanded.Size());
    out.LineEnd();
  }
  return 0;
}

}  // namespace spral
