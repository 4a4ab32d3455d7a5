#include "dump/dump_start.h"

#include <cstdint>

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"
#include "output/output_target.h"

bool NameFromTail(BoundedString& name) {
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  return command::NextParam(isSwitch, isNumber, letter, static_cast<std::int16_t>(name.Capacity()), name, value);
}

void AskForName() { StandardOutput().Write("Enter input file name: "); }

bool ReadName(LineReader& console, BoundedString& name) {
  // The reply would be read from where the banner and the prompt go: they
  // would be read back, or written over the reply.
  if (ReadsStandardOutput(kStandardInput)) FailConsoleIsOutput();
  console.ReadLine(name, name.Capacity());
  return console.SkipLine().any;
}

std::string SplitWordAdvice(const BoundedString& name, const FileLayer& layer) {
  const std::string_view word = command::LastParamWord().text;
  bool quoted = false, split = false;
  for (char c : word) {
    if (c == '"') quoted = !quoted;
    split = split || (c == '/' && !quoted);
  }
  if (!split) return "";
  const bool paths = layer.takesPaths;
  if (!command::QuotableWord(word)) {
    return paths ? "a / starts a switch: write paths with \\, or use CON < path"
                 : "a / starts a switch, and short names are read from the current folder only: use CON < path";
  }
  std::string advice = "a / starts a switch, so " + std::string(word);
  advice += name.Size() == 0 ? " named no file" : " named " + name.Str();
  if (paths) {
    std::string backslashed(word);
    for (char& c : backslashed)
      if (c == '/') c = '\\';
    // Quoted as the user's shell quotes: cmd.exe knows double quotes only.
    const std::string q = CurrentHost().SystemConventions().commandPrompt ? "\"" : "'";
    advice += ": write " + q + backslashed + q + ", or use CON < " + std::string(word);
  } else {
    advice += ", and short names are read from the current folder only: use CON < " + std::string(word);
  }
  return advice;
}

std::string CutReplyAdvice(const BoundedString& name) {
  return "the name typed was cut at " + std::to_string(name.Capacity()) +
         " characters, the most taken: for a longer one use CON < path";
}

FailureNote ReplyNote(bool asked) {
  Host& host = CurrentHost();
  // A closed standard input gives no name at all: nothing came as data.
  if (asked && !host.IsTerminal(kStandardInput) && host.TypeOf(kStandardInput) != Host::FileType::Missing)
    return FailureNote("to dump standard input, name CON");
  return FailureNote("");
}
