// A run that reads another file than the one typed, or less than it was
// given, says so after its output on standard error, with what to do;
// standard output and the status stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_banners.h"
#include "program_runner.h"

namespace {

TEST(ReadNotices, ShortNameWhosePartsTheRuleDropped) {
  struct Case {
    const char* program;
    std::string typed;
    std::string read;  // the file the rule takes it for
    std::string err;   // after "PROGRAM: ", without the line end
  };
  const Case cases[] = {
      {"spral", "notes.txt.bak", "notes.txt",
       "expanded the file notes.txt; a short name ends after its extension, so notes.txt.bak named notes.txt: "
       "for the file notes.txt.bak use CON < notes.txt.bak"},
      {"worve-shortname", "notes.txt.bak", "notes.txt",
       "dumped the file notes.txt; a short name ends after its extension, so notes.txt.bak named notes.txt: "
       "for the file notes.txt.bak use CON < notes.txt.bak"},
      {"spral", "AB:CD.EF", "AB",
       "expanded the file AB; a short name ends at a colon, so AB:CD.EF named AB: for the file AB:CD.EF use "
       "CON < AB:CD.EF"},
      {"spral", "notes.txt.", "notes.txt",
       "expanded the file notes.txt; a short name ends after its extension, so notes.txt. named notes.txt: "
       "for the file notes.txt. use CON < notes.txt."},
      // Quoted for the shell where it would take a byte of the name for its own.
      {"spral", "a&b.txt.1", "a&b.txt",
       std::string("expanded the file a&b.txt; a short name ends after its extension, so a&b.txt.1 named a&b.txt: "
                   "for the file a&b.txt.1 use CON < ") +
           "'a&b.txt.1'"},
      // Nothing dropped: nothing to say.
      {"spral", "notes.txt", "notes.txt", ""},
      {"spral", "notes.", "notes", ""},
  };
  ScratchDir dir({{"notes.txt", "NEW\tVERSION\r\n"}, {"AB", "AB\tFILE\r\n"}, {"notes", "N\tO\r\n"},
                  {"a&b.txt", "A\tB\r\n"}});
  for (const Case& c : cases) {
    const ProgramResult r = RunBuiltProgram(c.program, {c.typed}, "", dir.Path());
    const ProgramResult read = RunBuiltProgram(c.program, {c.read}, "", dir.Path());
    EXPECT_EQ(r.status, 0) << c.typed;
    EXPECT_EQ(r.out, read.out) << c.typed;
    EXPECT_EQ(r.err, c.err.empty() ? "" : AsTheHostSays(c.program + (": " + c.err) + "\n")) << c.typed;
  }
  // A / that split the word and the rule after it: both are told, and the
  // file named is the one read.
  const ProgramResult both = RunBuiltProgram("worve-shortname", {"/Xnotes.txt.bak"}, "", dir.Path());
  EXPECT_EQ(both.out, RunBuiltProgram("worve-shortname", {"notes.txt"}, "", dir.Path()).out);
  EXPECT_EQ(both.err,
            "worve-shortname: dumped the file notes.txt; a / starts a switch, so /Xnotes.txt.bak named notes.txt.bak, "
            "and short names are read from the current folder only: use CON < /Xnotes.txt.bak; a short name ends "
            "after its extension, so notes.txt.bak named notes.txt: for the file notes.txt.bak use CON < "
            "notes.txt.bak" +
                kErrorLineEnd);
  // The path-name build reads the name as it is.
  const ProgramResult paths = RunBuiltProgram("worve", {"notes.txt.bak"}, "", dir.Path());
  EXPECT_EQ(paths.status, 1);
  EXPECT_EQ(paths.err, "worve: File not found error in file notes.txt.bak (error code 1002)" + kErrorLineEnd);
  // Where the file it stands for is missing too, the failure says why.
  const ProgramResult missing = RunBuiltProgram("spral", {"gone.txt.bak"}, "", dir.Path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "spral: File not found error in file gone.txt.bak (error code 1004); a short name ends after its "
            "extension, so gone.txt.bak named gone.txt: for the file gone.txt.bak use CON < gone.txt.bak" +
                kErrorLineEnd);
}

TEST(ReadNotices, ParametersAfterThoseAProgramReads) {
  const std::string dumps = "dumps one file a run: for f in *.BIN; do PROGRAM \"$f\" > \"$f.DMP\"; done";
  const std::string expands = "expands one file a run, with one tab width: for f in *.TXT; do spral \"$f\"";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> read;  // what the program reads of them
    std::string unread;             // as standard error shows it; empty: nothing told
    std::string form;               // what follows the program's name there
  };
  const Case cases[] = {
      {"niblo", {"NINE.BIN", "ODD.BIN"}, {"NINE.BIN"}, "ODD.BIN", dumps},
      {"niblo", {"NINE.BIN", "ODD.BIN", "T.TXT"}, {"NINE.BIN"}, "ODD.BIN T.TXT", dumps},
      {"worve", {"NINE.BIN", "ODD.BIN"}, {"NINE.BIN"}, "ODD.BIN", dumps},
      {"worve-shortname", {"NINE.BIN", "/X"}, {"NINE.BIN"}, "/X", dumps},
      {"niblo", {"NINE.BIN"}, {"NINE.BIN"}, "", ""},
      {"spral", {"T.TXT", "/T4", "/T8"}, {"T.TXT", "/T4"}, "/T8", expands + " /T4 > \"$f.OUT\"; done"},
      {"spral", {"T.TXT", "4", "ODD.BIN"}, {"T.TXT", "4"}, "ODD.BIN", expands + " /T4 > \"$f.OUT\"; done"},
      // A / inside the width's word starts one more parameter.
      {"spral", {"T.TXT", "/T2/T8"}, {"T.TXT", "/T2"}, "/T8", expands + " /T2 > \"$f.OUT\"; done"},
      {"spral", {"T.TXT"}, {"T.TXT"}, "", ""},
      {"spral", {"T.TXT", "/T4"}, {"T.TXT", "/T4"}, "", ""},
  };
  ScratchDir dir({{"NINE.BIN", "AB\n\xff~ a"}, {"ODD.BIN", "x"}, {"T.TXT", "a\tb\r\n"}});
  for (const Case& c : cases) {
    const ProgramResult r = RunBuiltProgram(c.program, c.args, "", dir.Path());
    const ProgramResult read = RunBuiltProgram(c.program, c.read, "", dir.Path());
    const std::string what = std::string(c.program) + " " + c.args.back();
    EXPECT_EQ(r.status, read.status) << what;
    EXPECT_EQ(r.out, read.out) << what;
    std::string line = c.program + (": " + c.unread + " not read; " + c.program + " " + c.form + "\n");
    if (const std::size_t at = line.find("PROGRAM"); at != std::string::npos) line.replace(at, 7, c.program);
    EXPECT_EQ(r.err, c.unread.empty() ? "" : AsTheHostSays(line)) << what;
  }
  // After a / that split the name's word, the rest of that word is told
  // with the name (its own line, first), and the words after it here.
  const ProgramResult split = RunBuiltProgram("niblo", {"/XNINE.BIN/Y", "ODD.BIN"}, "", dir.Path());
  EXPECT_EQ(split.status, 0);
  EXPECT_EQ(split.out, RunBuiltProgram("niblo", {"NINE.BIN"}, "", dir.Path()).out);
  const std::string second = AsTheHostSays(
      "niblo: ODD.BIN not read; niblo dumps one file a run: for f in *.BIN; do niblo \"$f\" > \"$f.DMP\"; done\n");
  ASSERT_GT(split.err.size(), second.size());
  const std::string first = "niblo: dumped the file NINE.BIN; a / starts a switch, so /XNINE.BIN/Y named NINE.BIN";
  EXPECT_EQ(split.err.substr(0, first.size()), first);
  EXPECT_EQ(split.err.substr(split.err.size() - second.size()), second);
}

TEST(ReadNotices, TextEndedByAByte26BeforeTheEnd) {
  const std::string advice = ": to read past it use tr -d '\\032' < FILE | spral CON";
  const std::string ctrlZ = "line1\r\nabc\x1a" "def\r\nline3\r\n";
  struct Case {
    const char* what;
    std::string text;
    InputFrom from;       // kPath: the file named, kBytes: a pipe to CON
    bool asCon = false;   // CON < the file
    std::string out;
    std::string err;      // after "spral: ", without the line end
  };
  const Case cases[] = {
      {"in a line of a file", ctrlZ, InputFrom::kPath, false, "line1\r\nabc\r\n",
       "the text ended at a byte 26 (Ctrl-Z) in line 2, and the 12 bytes after it were not read" + advice},
      {"the same file as CON", ctrlZ, InputFrom::kPath, true, "line1\r\nabc\r\n",
       "the text ended at a byte 26 (Ctrl-Z) in line 2, and the 12 bytes after it were not read" + advice},
      {"a pipe: no size", ctrlZ, InputFrom::kBytes, true, "line1\r\nabc\r\n",
       "the text ended at a byte 26 (Ctrl-Z) in line 2, and what followed it was not read" + advice},
      {"at a line's start", "a\r\nb\r\n\x1a" "c", InputFrom::kPath, false, "a\r\nb\r\n",
       "the text ended at a byte 26 (Ctrl-Z) in line 3, and the 1 byte after it was not read" + advice},
      {"the last byte, as MS-DOS ends text", "a\tb\r\n\x1a", InputFrom::kPath, false, "a       b\r\n", ""},
      {"the last byte of a pipe", "a\tb\r\n\x1a", InputFrom::kBytes, true, "a       b\r\n", ""},
      {"with a cut line told first", std::string(200, 'x') + "\x1a" "c", InputFrom::kPath, false,
       std::string(132, 'x') + "\r\n",
       "1 line cut at 132 characters or column 250, the first is line 1; the text ended at a byte 26 (Ctrl-Z) in "
       "line 1, and the 1 byte after it was not read" + advice},
  };
  for (const Case& c : cases) {
    ScratchDir dir({{"CTRLZ.TXT", c.text}});
    ProgramRun run;
    run.program = "spral";
    run.directory = dir.Path();
    run.args = {c.asCon ? "CON" : "CTRLZ.TXT"};
    run.inputFrom = c.from;
    if (c.from == InputFrom::kPath && c.asCon) run.inputPath = dir / "CTRLZ.TXT";
    if (c.from == InputFrom::kBytes) run.input = c.text;
    if (c.from == InputFrom::kPath && !c.asCon) run.inputFrom = InputFrom::kDevNull;
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, c.err.empty() ? "" : AsTheHostSays("spral: " + c.err + "\n")) << c.what;
  }
}

// Each advice, run as printed in a POSIX shell, reads what the run did not.
TEST(ReadNotices, TheAdviceWorksAsPrinted) {
#ifdef _WIN32
  GTEST_SKIP() << "run at cmd.exe by hand: a POSIX shell runs these";
#else
  if (UnderEmulator()) GTEST_SKIP() << "the shell would start the programs without their emulator";
  ScratchDir dir({{"CTRLZ.TXT", "line1\r\nabc\x1a" "def\r\nline3\r\n"},
                  {"notes.txt", "NEW\tVERSION\r\n"},
                  {"notes.txt.bak", "OLD\tBACKUP\r\n"},
                  {"NINE.BIN", "AB\n\xff~ a"},
                  {"ODD.BIN", "x"}});
  std::string programs = ProgramPath("spral");
  programs.erase(programs.rfind('/'));
  struct Case {
    std::vector<std::string> args;
    std::string file;  // the recipe's FILE
    std::string out;   // what the recipe prints; empty: check the files it writes
  };
  const Case cases[] = {
      {{"CTRLZ.TXT"}, "CTRLZ.TXT", "line1\r\nabcdef\r\nline3\r\n"},
      {{"notes.txt.bak"}, "", "OLD     BACKUP\r\n"},
      {{"NINE.BIN", "ODD.BIN"}, "", ""},
  };
  for (const Case& c : cases) {
    const std::string program = c.args[0].ends_with(".BIN") ? "niblo" : "spral";
    const std::string err = RunBuiltProgram(program, c.args, "", dir.Path()).err;
    std::string recipe = err.substr(err.rfind(": ") + 2);
    recipe.pop_back();  // the line end
    if (recipe.starts_with("for the file")) recipe = program + " " + recipe.substr(recipe.find("use ") + 4);
    else if (recipe.starts_with("to read past it use ")) recipe.erase(0, 20);
    if (const std::size_t at = recipe.find("FILE"); at != std::string::npos) recipe.replace(at, 4, c.file);
    ProgramRun run;
    run.program = "/bin/sh";
    run.args = {"-c", recipe};
    run.directory = dir.Path();
    run.environment["PATH"] = programs + ":/usr/bin:/bin";
    const ProgramResult r = RunBuiltProgram(run);
    EXPECT_EQ(r.status, 0) << recipe;
    EXPECT_EQ(r.err, "") << recipe;
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out) << recipe;
      continue;
    }
    for (const char* dumped : {"NINE.BIN", "ODD.BIN"})
      EXPECT_EQ(ReadFile(dir / (std::string(dumped) + ".DMP")), RunBuiltProgram("niblo", {dumped}, "", dir.Path()).out)
          << recipe;
  }
#endif
}

}  // namespace
