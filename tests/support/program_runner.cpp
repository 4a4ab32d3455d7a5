/*
 * Turns a program name into a path and packs the shorthand's arguments into a ProgramRun.
 */
#include "program_runner.h"

std::string ProgramPath(const std::string& program) {
#ifdef _WIN32
  const char* separators = "/\\";
#else
  const char* separators = "/";
#endif
  // "spral" is looked for in PROGRAM_DIR, while "./spral" is kept as it is.
  return program.find_first_of(separators) != std::string::npos ? program : std::string(PROGRAM_DIR) + "/" + program;
}

ProgramResult RunBuiltProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input, const std::string& directory) {
  ProgramRun run;
  run.program = program;
  run.args = args;
  run.input = input;
  run.directory = directory;
  return RunBuiltProgram(run);
}
