#include "dump/dump_usage.h"

#include <initializer_list>

#include "output/output.h"

void WriteDumpUsage(Output& out, const DumpUsage& usage) {
  auto line = [&out](std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces) out.Write(piece);
    out.LineEnd();
  };
  const char* p = usage.program;
  line({"Usage: ", p, " [FILE]"});
  line({usage.shows, " Without FILE, asks for its name."});
  if (usage.pathNames) line({"FILE: a path with \\ between folders (a / starts a switch): ", p, " '\\etc\\passwd'"});
  else line({"FILE: up to 8 characters, a dot and 3, in the current directory."});
  line({"Standard input: ", p, " CON < any/path"});
  if (usage.pathNames) line({"A file named --help: ", p, " '.\\--help' or ", p, " CON < --help"});
  else line({"A file named --help: ", p, " CON < --help"});
  line({"Output lines end in CR LF. Exit status 0, or 1 after a failure. See man ", usage.page, "."});
}
