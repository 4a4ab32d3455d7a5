#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "failure/host_refusal.h"

// How a failure leaves the run.
enum class FailureRoute {
  Report,      // the failure report on standard output, exit status 1
  // Standard output refused a write (a full disk; a pipe without a reader
  // where SIGPIPE is ignored): one line on standard error, status 1.
  OutputLost,
  // The report would change the user's file (standard output is the input
  // file): nothing on standard output, the line on standard error alone.
  ErrorLineOnly,
};

// The one failure type of the common services. It never returns to the
// program: each program's main catches it once and ends the run.
struct Failure {
  Failure() = default;
  Failure(std::string message, int code, int status = 0, FailureRoute route = FailureRoute::Report)
      : message(std::move(message)), code(code), status(status), route(route) {}

  std::string message;
  int code = 0;
  int status = 0;  // shown in the report only when not 0
  FailureRoute route = FailureRoute::Report;
  // OutputLost: the refused write, for the host to say in its words.
  HostRefusal refusal{};
  // Added to the failure's line on standard error, after the error code.
  std::string detail;
  // What the user can do, added to that line after "; ". Where standard
  // error shows what standard output does, the line is this alone. Added
  // by whoever catches the failure on its way and knows what to advise.
  std::string advice;
  // One more line on standard error, after the failure's own: what the run
  // had found to tell before it failed.
  std::string notice;
  // The file a file operation's failure names, for advice on that name.
  std::string name;
};

// The kinds of a file operation's failure; each selects a message text.
enum class FileErrorKind {
  HardData = 1,
  DeviceName,
  Operation,
  FileSystem,
  DeviceOffline,
  LostFile,
  FileName,
  DeviceFull,
  UnknownDevice,
  FileNotFound,
  ProtectedFile,
  FileInUse,
  FileNotOpen,
  DataFormat,
  LineTooLong,
};

std::string_view KindText(FileErrorKind kind);
// The kind that a host's refusal, by its MS-DOS status, stands for.
FileErrorKind KindOfHostStatus(int status);

[[noreturn]] void Fail(std::string message, int code, int status = 0);
// "<kind> error in file <name>"; `detail` as Failure::detail.
[[noreturn]] void FailFile(FileErrorKind kind, int code, std::string_view name, int status = 0,
                           std::string_view detail = {});
// The same with what the user can do (see Failure::advice).
[[noreturn]] void FailFileAdvised(FileErrorKind kind, int code, std::string_view name, std::string advice);
// A refusal by the host: code 1000 + its status, and the status.
[[noreturn]] void FailHost(int status, std::string_view name);
[[noreturn]] void FailStringTooLong(std::string advice = "");
// Standard output refused a write.
[[noreturn]] void FailOutput(HostRefusal refusal);
// Standard output is the file `name` reads: "File in use", code 1032.
[[noreturn]] void FailInputIsOutput(std::string_view name);
// The same for the console reader ("USER"), before it reads a reply.
[[noreturn]] void FailConsoleIsOutput();
