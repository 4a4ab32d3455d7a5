#include "dump/dump_start.h"

#include <cstdint>
#include <string>
#include <utility>

#include "command/command.h"
#include "failure/error_codes.h"
#include "failure/failure.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "output/output.h"
#include "output/output_target.h"
#include "text/bounded_string.h"

namespace {

bool NameComesAsData(const Host::FileFacts& standardInput, bool asked) {
  // A closed standard input gives no name at all: nothing came as data.
  return asked && !standardInput.terminal && standardInput.type != Host::FileType::Missing;
}

std::string SplitWordAdvice(const command::Tail& tail, const BoundedString& name, const FileLayer& layer,
                            const Host::Conventions& conventions) {
  const std::string_view word = tail.LastParamWord().text;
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
    const std::string q = conventions.commandPrompt ? "\"" : "'";
    advice += ": write " + q + backslashed + q + ", or use CON < " + std::string(word);
  } else {
    advice += ", and short names are read from the current folder only: use CON < " + std::string(word);
  }
  return advice;
}

// At cmd.exe most paths are longer than a dump takes: the advice names the
// path typed, quoted, as cmd.exe hands it to CON.
std::string LongNameAdvice(const RunState& run, std::size_t capacity) {
  std::string path;
  for (char c : run.tail.LastParamWord().text) {
    if (static_cast<unsigned char>(c) < 32) return "";
    if (c != '"') path += c;
  }
  if (path.empty() || path[0] == '/') return "";
  return "a name has at most " + std::to_string(capacity) + " characters here: use " + run.programName +
         " CON < \"" + path + "\"";
}

std::string CutReplyAdvice(const BoundedString& name) {
  return "the name typed was cut at " + std::to_string(name.Capacity()) +
         " characters, the most taken: for a longer one use CON < path";
}


}  // namespace

DumpName StartDump(RunState& run, const FileLayer& layer, const DumpStart& start, RecordReader& reader) {
  auto at = [&start, &run](DumpStep step) {
    if (start.at) start.at(run, step);
  };
  Output& out = run.output;
  LineReader console(run.input, layer);
  console.OpenConsole();
  at(DumpStep::kBanner);
  out.Write(start.banner);
  out.LineEnd();
  at(DumpStep::kEmptyLine);
  out.LineEnd();

  at(DumpStep::kParameter);
  BoundedString name(start.nameCapacity);
  // Whatever the parameter is, switch or number, its text is the name.
  bool asked = false;
  try {
    asked = !run.tail.NextParam(static_cast<std::int16_t>(name.Capacity()), name);
  } catch (Failure& failure) {
    if (failure.code == error_code::kStringTooLong && run.host.SystemConventions().commandPrompt)
      if (std::string advice = LongNameAdvice(run, name.Capacity()); !advice.empty()) failure.advice = advice;
    throw;
  }
  const bool asData = NameComesAsData(run.input.StandardInput().Facts(), asked);
  std::string doubt = asked ? "" : SplitWordAdvice(run.tail, name, layer, run.host.SystemConventions());
  try {
    if (asked) {
      at(DumpStep::kPrompt);
      out.Write("Enter input file name: ");
      at(DumpStep::kReply);
      if (ReadsStandardOutput(run.output.Facts(), run.input.StandardInput().Facts())) FailConsoleIsOutput();
      console.ReadLine(name, name.Capacity());
      if (console.SkipLine().any) doubt = CutReplyAdvice(name);
      // Typed at the console, in its code page: opened as the same name
      // given on the command line would be.
      const Host::Conventions conventions = run.host.SystemConventions();
      if (conventions.typedName && run.input.StandardInput().Facts().terminal) {
        const std::string typed = conventions.typedName(name.View());
        name.Clear();
        name.Assign(typed);
      }
    }
    at(DumpStep::kOpen);
    reader.Open(name);
  } catch (Failure& failure) {
    // Only to the report: where standard output failed or is the input,
    // the name is not what went wrong. Data taken as a name is told first.
    if (failure.route == FailureRoute::Report) {
      if (asData) failure.advice = "to dump standard input, name CON";
      else if (!doubt.empty()) failure.advice = doubt;
    }
    throw;
  }
  // The file layer may have read another file than the name still: that
  // one is named, after what a / did to the word.
  const ReadInstead& instead = reader.Instead();
  if (instead.name.empty()) return {name.Str(), std::move(doubt)};
  return {instead.name, doubt.empty() ? instead.why : doubt + "; " + instead.why};
}
