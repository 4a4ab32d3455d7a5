/*
 * Expands the tabs of one input file onto standard output, a refusal or the help box taking the
 * text's place when the parameters call for it. Run has ReadParameters fill in the name and the
 * tab width, opens the input only if they are usable, then lets the buffered path take what it can
 * and reads the lines it leaves one at a time. Both paths share one output and one LineNotice, so
 * lines are written and told in input order. The closing reports follow the flushed text.
 */
#include "spral.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <new>
#include <optional>
#include <string_view>

#include "command/command.h"
#include "failure/failure.h"
#include "line_notice.h"
#include "expand_buffered.h"
#include "input/file_layer.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "kernels/kernels.h"
#include "output/output.h"
#include "report/error_copy.h"
#include "report/name_read.h"
#include "report/unread_parameters.h"
#include "report/version.h"

namespace spral {

void WriteHelpBox(Output& out, const Host::Conventions& conventions) {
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
  // The columns between the two bars; it must match the rows of kBox, or the right edge of the
  // lines built here is out of line.
  constexpr std::size_t kInside = 58;
  auto inside = [&out](std::initializer_list<std::string_view> pieces) {
    std::size_t used = 0;
    out.Put('|');
    for (std::string_view piece : pieces) {
      // Cutting each piece to the room left keeps `used` at 58 or less, so a long system name
      // loses its end and the bar stays in place. The command prompt's LF line has 13 + 29 = 42
      // characters and gets 16 blanks.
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
  if (conventions.commandPrompt) {
    inside({"    spral (dosfileutils) ", kVersion, " for Windows."});
    inside({"    Names: current folder only; CON is standard input."});
    inside({"    LF text: ", kLfTextAtCommandPrompt});
  } else {
    inside({"    spral (dosfileutils) ", kVersion, " for ", conventions.systemName, "."});
    inside({"    Names: current directory only; CON is standard input."});
    inside({"    LF text: ", kLfTextAtShell});
  }
  // The last row of kBox already closed the upper part and divides it from the lines above; this
  // one closes the lower part.
  out.Write(kBox[0], std::strlen(kBox[0]));
  out.LineEnd();
  out.LineEnd();
}

namespace {

// A usage line, on standard output as always and once more where the user
// looks, as a failure report is; with what to do instead.
void Refuse(RunState& run, Parameters& parameters, std::string_view line, const std::string& advice) {
  // Run looks at `stop` before it opens the input and returns `status`, so a refused run ends with
  // 2.
  parameters.stop = true;
  parameters.status = 2;
  Output& out = run.output;
  out.Write(line);
  out.LineEnd();
  // Flushed before the copy is told, so that the two keep their order where both streams lead to
  // one place.
  out.Flush();
  TellCopy(run.host, out, run.programName, line, 0, "", advice);
}

// The tab width was refused: a / inside the name's word started it, or it
// is no usable number.
std::string TabValueAdvice(const command::Tail& tail, const BoundedString& fileName,
                           const Host::Conventions& conventions) {
  // This is the word last taken from the tail, so the advice must be made right after the width
  // was read, before another parameter is.
  const command::ParamWord word = tail.LastParamWord();
  if (word.began) return "the tab width is a number from 1 to 32767, as in /T4";
  std::string advice = "a / starts a switch";
  // Both words must bear quoting, since the advice shows both. For sub/a.txt it says that
  // 'sub/a.txt' is the name 'sub' and a tab width; otherwise it falls back to wording without the
  // user's words.
  if (command::QuotableWord(word.text) && command::QuotableWord(fileName.View())) {
    // Quoted as the user's shell quotes: cmd.exe knows double quotes only.
    const std::string q = conventions.commandPrompt ? "\"" : "'";
    advice += ", so " + q + std::string(word.text) + q + " is the name " + q + fileName.Str() + q + " and a tab width";
    advice += ": name a file of the current folder alone, or use spral CON < " + q + std::string(word.text) + q;
  } else {
    advice += " inside a word: name a file of the current folder alone, or use spral CON < path";
  }
  return advice;
}

}  // namespace

void ReadParameters(RunState& run, Parameters& parameters) {
  parameters.stop = false;
  const std::optional<command::Param> name = run.tail.NextParam(64, parameters.fileName);
  if (!name) {
    WriteHelpBox(run.output, run.host.SystemConventions());
    // `status` keeps its 0 here: a run without parameters shows the help and succeeds.
    parameters.stop = true;
    return;
  }
  if (name->isSwitch) {
    Refuse(run, parameters, "Missing, misplaced, or invalid File Specifier",
           "a / starts a switch: the file name comes first (spral FILE /T4), and a file of another folder is read "
           "as spral CON < path");
    return;
  }
  BoundedString widthText(80);
  if (const std::optional<command::Param> width = run.tail.NextParam(80, widthText)) {
    // Width 0 would divide by zero and a negative one deletes every tab.
    if (!width->isNumber || width->value < 1) {
      Refuse(run, parameters, "Invalid Tab Value",
             TabValueAdvice(run.tail, parameters.fileName, run.host.SystemConventions()));
      return;
    }
    parameters.tabWidth = width->value;
    // Kept apart from the width itself, so that a typed /T8 can be told from the default 8 in the
    // closing reports.
    parameters.widthGiven = true;
  } else {
    parameters.tabWidth = 8;
  }
}

int Run(RunState& run, const FileLayer& layer) {
  LineReader input(run.input, layer);
  Parameters parameters;
  ReadParameters(run, parameters);
  if (parameters.stop) return parameters.status;

  input.Open(parameters.fileName);
  BoundedString line(kLongestLine);
  BoundedString expanded(255);
  Output& out = run.output;
  const Kernels& kernels = run.kernels;
  out.OfferThread();
  LineNotice notice;
  try {
    for (;;) {
      // After true the loop neither writes nor tells anything, as this call has done both. After
      // false there is either no more input or a line for the plain path below, which is why AtEnd
      // is asked only then.
      if (ExpandBufferedLine(kernels, input, parameters.tabWidth, kColumnLimit, out, notice)) continue;
      if (input.AtEnd()) break;
      input.ReadLine(line, kLongestLine);
      // Called after every ReadLine, also when the line fitted: it moves the input on to the next
      // line, and what it dropped goes into the notice.
      const LineReader::Dropped dropped = input.SkipLine();
      ExpandTabs(parameters.tabWidth, line, expanded, kColumnLimit);
      notice.Read(line.Data(), line.Size(), dropped, expanded.Size(), parameters.tabWidth);
      out.Write(expanded.Data(), expanded.Size());
      out.LineEnd();
    }
    // The notice comes after the text it speaks of.
    out.Flush();
    notice.Ended(input.EndOfText());
  } catch (Failure& failure) {
    // What was read before still holds; without memory for it, the failure
    // goes out alone.
    try {
      // The notice has not been told how the input ended at this point, so its text rests on the
      // lines counted before the failure.
      failure.notice = notice.Text(run.host.SystemConventions());
    } catch (const std::bad_alloc&) {
    }
    // Throws on the same object that was caught by reference, so the notice just set travels with
    // it.
    throw;
  }
  TellNameRead(run, input.Instead().name, input.Instead().why, "expanded");
  // Only a width the user gave is repeated, as /T4 for 4; the default leaves this empty.
  const std::string width = parameters.widthGiven ? "/T" + std::to_string(parameters.tabWidth) : "";
  TellUnreadParameters(run, {"expands one file a run, with one tab width", "*.TXT", width, ".OUT"}, false);
  notice.Tell(run.host, run.programName);
  // Lines written short do not change the status; the notice alone tells of them.
  return 0;
}

}  // namespace spral
