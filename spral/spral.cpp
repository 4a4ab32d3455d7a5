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
  int column = 1;  // where the next character goes
  const unsigned char* text = source.Data();
  const unsigned char* end = text + source.Size();
  while (text < end) {
    if (*text == '\t') {
      ++text;
      // Truncating remainder: a negative width gives no blanks at all. A
      // width of 0 never comes from the command line; it adds nothing here
      // rather than dividing by it.
      int blanks = width == 0 ? 0 : width - (column - 1) % width;
      if (blanks <= 0) continue;
      // The blank that reaches the limit is the last of the line.
      const int room = limit - column > 1 ? limit - column : 1;
      if (blanks > room) blanks = room;
      destination.AppendRepeated(' ', static_cast<std::size_t>(blanks));
      column += blanks;
      if (column >= limit) return;
      continue;
    }
    // A run of ordinary characters up to the next tab; a character that
    // would reach the limit ends the line.
    const void* tab = std::memchr(text, '\t', static_cast<std::size_t>(end - text));
    std::size_t run = static_cast<std::size_t>((tab ? static_cast<const unsigned char*>(tab) : end) - text);
    const std::size_t room = limit - column > 1 ? static_cast<std::size_t>(limit - column - 1) : 0;
    if (run > room) {
      destination.AppendRun(text, room);
      return;
    }
    destination.AppendRun(text, run);
    column += static_cast<int>(run);
    text += run;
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
