/*
 * Turns the unread rest of the command tail into a loop the user can type, in the form of cmd.exe
 * or of a POSIX shell.
 */
#include "report/unread_parameters.h"

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"
#include "report/error_line.h"

void TellUnreadParameters(RunState& run, const OneFileARun& form, bool fromNextWord) {
  const std::string_view unread = run.tail.Unread(fromNextWord);
  if (unread.empty()) return;
  run.output.Flush();
  ErrorLine line(run.host, run.programName);
  line.Add(unread).Add(" not read; ").Add(run.programName).Add(" ").Add(form.doesWhat).Add(": ");
  const std::string_view options = form.options;
  if (run.host.SystemConventions().commandPrompt) {
    // A single % suits the prompt; a batch file would need %%f.
    line.Add("for %f in (").Add(form.pattern).Add(") do ").Add(run.programName).Add(" %f");
    if (!options.empty()) line.Add(" ").Add(options);
  } else {
    // With the suffix ".txt", A.BIN is written to A.BIN.txt; the quotes keep a name with blanks
    // whole.
    line.Add("for f in ").Add(form.pattern).Add("; do ").Add(run.programName).Add(" \"$f\"");
    if (!options.empty()) line.Add(" ").Add(options);
    line.Add(" > \"$f").Add(form.outputSuffix).Add("\"; done");
  }
  line.Send();
}
