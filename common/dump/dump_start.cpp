#include "dump/dump_start.h"

#include <cstdint>

#include "command/command.h"
#include "input/line_reader.h"
#include "output/output.h"

void OpenDumpInput(const FileLayer& layer, std::string_view banner, std::size_t nameCapacity,
                   RecordReader& reader, int& statement, const DumpSteps& steps) {
  Output& out = StandardOutput();
  LineReader console(layer);
  console.OpenConsole();

  statement = steps.banner;
  out.Write(banner);
  out.LineEnd();
  statement = steps.emptyLine;
  out.LineEnd();

  statement = steps.parameter;
  BoundedString name(nameCapacity);
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  // Switch or not, the parameter's text is the name.
  if (!command::NextParam(isSwitch, isNumber, letter, static_cast<std::int16_t>(nameCapacity), name,
                          value)) {
    statement = steps.prompt;
    out.Write("Enter input file name: ");
    statement = steps.reply;
    console.ReadLine(name, nameCapacity);
    console.SkipLine();
  }

  statement = steps.open;
  reader.Open(name);
}
