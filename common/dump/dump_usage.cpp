/*
 * Writes a dump's help to standard output, each line joined from pieces and closed by LineEnd. The
 * host's conventions choose between the cmd.exe wording and the general one, and pathNames chooses
 * within each whether FILE is explained as a path or as a short name.
 */
#include "dump/dump_usage.h"

#include <initializer_list>

#include "host/host.h"
#include "output/output.h"

void WriteDumpUsage(const DumpUsage& usage) {
  Output& out = StandardOutput();
  auto line = [&out](std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces) out.Write(piece);
    out.LineEnd();
  };
  const char* p = usage.program;
  line({"Usage: ", p, " [FILE]"});
  line({usage.shows, " Without FILE, asks for its name."});
  if (CurrentHost().SystemConventions().commandPrompt) {
    // cmd.exe: no single quotes, and paths as Windows writes them.
    if (usage.pathNames) line({"FILE: a path, drive and \\ as usual (/ starts a switch): ", p, " C:\\DATA\\GAME.DAT"});
    else line({"FILE: up to 8 characters, a dot and 3, in the current folder (A:X.DAT: drive A)"});
    line({"Standard input: ", p, " CON < \"any path\""});
    // Neither form passes --help as an argument by itself: one puts a folder in front, the other
    // lets the shell open the file.
    if (usage.pathNames) line({"A file named --help: ", p, " .\\--help or ", p, " CON < --help"});
    else line({"A file named --help: ", p, " CON < --help"});
    line({"Output lines end in CR LF. ERRORLEVEL 0, or 1 after a failure. See ", usage.page, ".html."});
    return;
  }
  // The single quotes keep a POSIX shell from eating the backslashes: unquoted, \etc would arrive
  // as etc.
  if (usage.pathNames) line({"FILE: a path with \\ between folders (a / starts a switch): ", p, " '\\etc\\passwd'"});
  else line({"FILE: up to 8 characters, a dot and 3, in the current directory."});
  line({"Standard input: ", p, " CON < any/path"});
  if (usage.pathNames) line({"A file named --help: ", p, " '.\\--help' or ", p, " CON < --help"});
  else line({"A file named --help: ", p, " CON < --help"});
  line({"Output lines end in CR LF. Exit status 0, or 1 after a failure. See man ", usage.page, "."});
}
