#include "spral.h"

#include <cstdint>
#include <cstring>

#include "command/command.h"
#include "expand_buffered.h"
#include "input/fast_paths.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "output/output.h"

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
      "|    For Linux; output lines end in CR LF.                 |",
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

int Run(const FileLayer& layer) {
  LineReader input(layer);
  Parameters parameters;
  ReadParameters(parameters);
  if (parameters.stop) return parameters.status;

  input.Open(parameters.fileName);
  BoundedString line(kLongestLine);
  BoundedString expanded(255);
  Output& out = StandardOutput();
  const bool fast = FastPathsOn();
  for (;;) {
    if (fast && ExpandBufferedLine(input, parameters.tabWidth, kColumnLimit, out)) continue;
    if (input.AtEnd()) break;
    input.ReadLine(line, kLongestLine);
    input.SkipLine();
    ExpandTabs(parameters.tabWidth, line, expanded, kColumnLimit);
    out.Write(expanded.Data(), expanded.Size());
    out.LineEnd();
  }
  return 0;
}

}  // namespace spral
