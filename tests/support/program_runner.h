#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "crlf.h"
#include "report_text.h"
#include "scratch_dir.h"

// Running the built programs as a user runs them: a separate process, no
// shell, with its standard streams set up as the test asks. On Windows the
// arguments make the command line a user would type (each after a blank,
// in double quotes when empty or holding a blank), /dev/null is NUL, and
// the terminal is a console: "\n" is Enter and "\x04" is Ctrl-Z, Enter.

enum class InputFrom {
  kBytes,    // a pipe carrying `input`, closed after it
  kDevNull,  // /dev/null
  kClosed,   // descriptor 0 not open
  kPath,     // the file at `inputPath`
  kReadWrite,  // the same opened as `0<>` opens it: read and write, from the start
  kTerminal, // a pseudo-terminal in canonical mode with echo; `input` is typed
             // at it ("\n" is Enter, "\x04" is Ctrl-D) and it stays open
             // until the program ends
};

enum class OutputTo {
  kCapture,    // a pipe, collected into ProgramResult::out
  kPath,       // the file at `outputPath` (for instance /dev/full)
  kAppend,     // the same opened as `>>` opens it
  kReadWrite,  // the same opened as `1<>` opens it: read and write, from the start, not cut
  kClosed,     // descriptor 1 not open
  kDigest,     // a pipe, of which only ProgramResult::outSize and outDigest are kept
  kTerminal,   // the terminal of InputFrom::kTerminal; what it shows is in `echo`
  kStandardInput,  // the open file of standard input, as `1>&0` makes it
  kBrokenPipe,     // a pipe whose reader has gone before the program starts
};

enum class ErrorTo {
  kCapture,         // a pipe, collected into ProgramResult::err
  kStandardOutput,  // wherever standard output goes, as `2>&1` makes it
  kPath,            // the file at `errorPath` (for instance /dev/full)
  kClosed,          // descriptor 2 not open
  kBrokenPipe,      // a pipe whose reader has gone before the program starts
};

struct ProgramRun {
  std::string program;             // a name in the build's bin directory, or a path
  std::vector<std::string> args;   // argv[1..]
  std::string directory;           // working directory; empty: the test's own
  InputFrom inputFrom = InputFrom::kBytes;
  std::string input;               // for kBytes and kTerminal
  // Then, for kBytes and kTerminal, each step's `send` once standard output
  // holds its `await`: input that is only given after the program answered.
  struct Step {
    std::string await;
    std::string send;
    std::function<void()> action = {};  // run once `await` is there, before sending
  };
  std::vector<Step> then;
  std::string inputPath;
  OutputTo outputTo = OutputTo::kCapture;
  std::string outputPath;
  ErrorTo errorTo = ErrorTo::kCapture;
  std::string errorPath;
  // SIGPIPE ignored, as `trap '' PIPE` leaves it for the programs a shell
  // starts; otherwise it has its default action.
  bool ignoreBrokenPipe = false;
  // For kCapture: once this many bytes have come, the test closes its end of
  // the pipe, as `| head -c` does, and keeps just those (0: keep everything).
  std::size_t outputKept = 0;
  int timeoutSeconds = 30;         // a hung program is killed, not waited for
  // Limits set in the child before the program starts (0: as inherited).
  std::size_t stackLimit = 0;
  std::size_t addressSpaceLimit = 0;
  std::map<std::string, std::string> environment;  // set on top of the test's own
};

struct ProgramResult {
  int status = -1;        // exit status; -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;
  std::string echo;       // what a terminal input showed (kTerminal)
  std::size_t outSize = 0;         // for OutputTo::kDigest
  std::uint64_t outDigest = 0;
};

ProgramResult RunBuiltProgram(const ProgramRun& run);

// Shorthand: the program with arguments, standard input from `input`.
ProgramResult RunBuiltProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input = "", const std::string& directory = "");

// The full path of a built program (a path is kept as it is).
std::string ProgramPath(const std::string& program);

// Whether the built programs run under an emulator (CMAKE_CROSSCOMPILING_EMULATOR):
// then limits set for a program reach the emulator instead.
bool UnderEmulator();

// Why this runner cannot hold a program to ProgramRun::stackLimit or
// ProgramRun::addressSpaceLimit; empty when it can.
std::string WhyNoStackLimit();
std::string WhyNoAddressSpaceLimit();
