#pragma once

#include <map>
#include <string>
#include <vector>

// Running the built programs as a user runs them: a separate process, no
// shell, with its standard streams set up as the test asks.

enum class InputFrom {
  kBytes,    // a pipe carrying `input`, closed after it
  kDevNull,  // /dev/null
  kClosed,   // descriptor 0 not open
  kPath,     // the file at `inputPath`
};

enum class OutputTo {
  kCapture,  // a pipe, collected into ProgramResult::out
  kPath,     // the file at `outputPath` (for instance /dev/full)
  kClosed,   // descriptor 1 not open
};

struct ProgramRun {
  std::string program;             // a name in the build's bin directory
  std::vector<std::string> args;   // argv[1..]
  std::string directory;           // working directory; empty: the test's own
  InputFrom inputFrom = InputFrom::kBytes;
  std::string input;
  std::string inputPath;
  OutputTo outputTo = OutputTo::kCapture;
  std::string outputPath;
  int timeoutSeconds = 30;         // a hung program is killed, not waited for
};

struct ProgramResult {
  int status = -1;        // exit status; -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;
};

ProgramResult RunBuiltProgram(const ProgramRun& run);

// Shorthand: the program with arguments, standard input from `input`.
ProgramResult RunBuiltProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input = "", const std::string& directory = "");

// The full path of a built program.
std::string ProgramPath(const std::string& program);

// A fresh temporary directory holding the given files, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(const std::map<std::string, std::string>& files = {});
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // `name` may hold '/' for a file below a subdirectory; missing ones are made.
  std::string AddFile(const std::string& name, const std::string& content);
  std::string AddDirectory(const std::string& name);
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
