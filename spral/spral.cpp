#include "spral.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <new>
#include <string_view>

#include "command/command.h"
#include "failure/failure.h"
#include "line_notice.h"
#include "expand_buffered.h"
#include "input/file_layer.h"
#include "host/host.h"
#include "input/line_reader.h"
#include "kernels/kernel_choice.h"
#include "output/output.h"
#include "report/error_copy.h"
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

namespace {

// A usage line, on standard output as always and once more where the user
// looks, as a failure report is; with what to do instead.
void Refuse(Parameters& parameters, std::string_view line, const std::string& advice) {
  parameters.stop = true;
  parameters.status = 2;
  Output& out = StandardOutput();
  out.Write(line);
  out.LineEnd();
  out.Flush();
  TellCopy("spral", line, 0, "", advice);
}

// The tab width was refused: a / inside the name's word started it, or it
// is no usable number.
std::string TabValueAdvice(const BoundedString& fileName) {
  const command::ParamWord word = command::LastParamWord();
  if (word.began) return "the tab width is a number from 1 to 32767, as in /T4";
  std::string advice = "a / starts a switch";
  if (command::QuotableWord(word.text) && command::QuotableWord(fileName.View())) {
    // Quoted as the user's shell quotes: cmd.exe knows double quotes only.
    const std::string q = CurrentHost().SystemConventions().commandPrompt ? "\"" : "'";
    advice += ", so " + q + std::string(word.text) + q + " is the name " + q + fileName.Str() + q + " and a tab width";
    advice += ": name a file of the current folder alone, or use spral CON < " + q + std::string(word.text) + q;
  } else {
    advice += " inside a word: name a file of the current folder alone, or use spral CON < path";
  }
  return advice;
}

}  // namespace

void ReadParameters(Parameters& parameters) {
  parameters.stop = false;
  bool isSwitch = false, isNumber = false;
  unsigned char letter = 0;
  std::int16_t value = 0;
  if (!command::NextParam(isSwitch, isNumber, letter, 64, parameters.fileName, value)) {
    ShowHelp(parameters);
    return;
  }
  if (isSwitch) {
    Refuse(parameters, "Missing, misplaced, or invalid File Specifier",
           "a / starts a switch: the file name comes first (spral FILE /T4), and a file of another folder is read "
           "as spral CON < path");
    return;
  }
  BoundedString widthText(80);
  if (command::NextParam(isSwitch, isNumber, letter, 80, widthText, value)) {
    // Width 0 would divide by zero and a negative one deletes every tab.
    if (!isNumber || value < 1) {
      Refuse(parameters, "Invalid Tab Value", TabValueAdvice(parameters.fileName));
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
  const Kernels& kernels = ActiveKernels();
  OfferOutputThread();
  LineNotice notice;
  try {
    for (;;) {
      if (ExpandBufferedLine(kernels, input, parameters.tabWidth, kColumnLimit, out, notice)) continue;
      if (input.AtEnd()) break;
      input.ReadLine(line, kLongestLine);
      const LineReader::Dropped dropped = input.SkipLine();
      ExpandTabs(parameters.tabWidth, line, expanded, kColumnLimit);
      notice.Read(line.Data(), line.Size(), dropped, expanded.Size(), parameters.tabWidth);
      out.Write(expanded.Data(), expanded.Size());
      out.LineEnd();
    }
    // The notice comes after the text it speaks of.
    out.Flush();
  } catch (Failure& failure) {
    // What was read before still holds; without memory for it, the failure
    // goes out alone.
    try {
      failure.notice = notice.Text();
    } catch (const std::bad_alloc&) {
    }
    throw;
  }
  notice.Tell();
  return 0;
}

}  // namespace spral
