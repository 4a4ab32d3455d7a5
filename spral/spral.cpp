#include "spral.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "command/command.h"
#include "cut_lines.h"
#include "expand_buffered.h"
#include "input/fast_paths.h"
#include "input/file_layer.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "output/output.h"
#include "report/version.h"

namespace spral {

void WriteHelpBox() {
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
  };
  constexpr std::size_t kInside = 58;
  Output& out = StandardOutput();
  auto inside = [&out](std::initializer_list<std::string_view> pieces) {
    std::size_t used = 0;
    out.Put('|');
    for (std::string_view piece : pieces) {
      piece = piece.substr(0, kInside - used);
      out.Write(piece);
      used += piece.size();
    }
    for (; used < kInside; ++used) out.Put(' ');
    out.Put('|');
    out.LineEnd();
  };
  for (const char* line : kBox) {
    out.Write(line, std::strlen(line));
    out.LineEnd();
  }
  if (CurrentHost().SystemConventions().commandPrompt) {
    inside({"    spral (dosfileutils) ", kVersion, " for Windows."});
    inside({"    Names: current folder only; CON is standard input."});
    inside({"    LF text: ", kLfTextAtCommandPrompt});
  } else {
    inside({"    spral (dosfileutils) ", kVersion, " for Linux."});
    inside({"    Names: current directory only; CON is standard input."});
    inside({"    LF text: ", kLfTextAtShell});
  }
  out.Write(kBox[0], std::strlen(kBox[0]));
  out.LineEnd();
  out.LineEnd();
}

void ShowHelp(Parameters& parameters) {
  WriteHelpBox();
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
  CutLines cuts;
  for (;;) {
    if (fast && ExpandBufferedLine(input, parameters.tabWidth, kColumnLimit, out, cuts)) continue;
    if (input.AtEnd()) break;
    input.ReadLine(line, kLongestLine);
    const LineReader::Dropped dropped = input.SkipLine();
    ExpandTabs(parameters.tabWidth, line, expanded, kColumnLimit);
    cuts.Read(line.Data(), line.Size(), dropped, expanded.Size(), parameters.tabWidth);
    out.Write(expanded.Data(), expanded.Size());
    out.LineEnd();
  }
  // The note comes after the text it speaks of.
  out.Flush();
  cuts.Tell();
  return 0;
}

}  // namespace spral
