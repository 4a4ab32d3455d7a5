// The recipe for LF text that spral prints at cmd.exe (its notice and its
// help box), run there as printed on LF, CR LF and mixed text: each must
// give what spral gives for the CR LF text. At a POSIX shell the shell test
// packaging.lf_recipes runs the recipes, the README's and the pages' too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program_runner.h"
#include "scratch_dir.h"

namespace {

#ifdef _WIN32
// The text after `start` on the first line that holds it, up to its end
// (a help box line: up to the blanks before its border).
std::string RecipeAfter(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  std::string recipe = text.substr(at + start.size(), text.find('\n', at) - at - start.size());
  while (!recipe.empty() && (recipe.back() == '\r' || recipe.back() == '|' || recipe.back() == ' ')) recipe.pop_back();
  return recipe;
}
#endif

TEST(LfRecipe, WhatSpralPrintsAtCmdExeRunsThereOnEveryLineEnd) {
#ifndef _WIN32
  GTEST_SKIP() << "at a POSIX shell packaging.lf_recipes runs the recipes";
#else
  ScratchDir dir;
  dir.AddFile("LF.TXT", "a\tb\n\n1234567\tx\nccc\td\n");
  dir.AddFile("CRLF.TXT", "a\tb\r\n\r\n1234567\tx\r\nccc\td\r\n");
  dir.AddFile("MIXED.TXT", "a\tb\r\n\n1234567\tx\r\nccc\td");
  const ProgramResult expected = RunBuiltProgram("spral", {"CRLF.TXT"}, "", dir.Path());
  ASSERT_EQ(expected.out, "a       b\r\n\r\n1234567 x\r\nccc     d\r\n");

  const std::string notice = RecipeAfter(RunBuiltProgram("spral", {"LF.TXT"}, "", dir.Path()).err, "for LF text use ");
  const std::string box = RecipeAfter(RunBuiltProgram("spral", {}, "", dir.Path()).out, "LF text: ");
  ASSERT_NE(notice.find("FILE"), std::string::npos) << notice;
  EXPECT_EQ(box, notice);

  const std::string cmd = std::string(std::getenv("SystemRoot") ? std::getenv("SystemRoot") : "C:\\windows") +
                          "\\system32\\cmd.exe";
  auto run = [&](const std::string& file) {
    std::string line = notice;
    line.replace(line.find("FILE"), 4, file);
    ProgramRun shell;
    shell.program = cmd;
    shell.args = {"/c", line};
    shell.directory = dir.Path();
    shell.inputFrom = InputFrom::kDevNull;
    // spral by its name, as the user has it on PATH.
    const char* path = std::getenv("PATH");
    shell.environment["PATH"] = ProgramPath("spral").substr(0, ProgramPath("spral").find_last_of("\\/")) + ";" +
                                (path ? path : "");
    return RunBuiltProgram(shell);
  };
  const ProgramResult probe = run("CRLF.TXT");
  if (probe.err.find("Invalid switch") != std::string::npos || probe.out.find("Invalid switch") != std::string::npos)
    GTEST_SKIP() << "this system's find takes no /v (wine's does not): " << notice << " cannot run here";
  for (const char* file : {"LF.TXT", "CRLF.TXT", "MIXED.TXT"}) {
    const ProgramResult r = run(file);
    EXPECT_EQ(r.status, 0) << file;
    EXPECT_EQ(r.out, expected.out) << file;
    EXPECT_EQ(r.err, "") << file;
  }
#endif
}

}  // namespace
