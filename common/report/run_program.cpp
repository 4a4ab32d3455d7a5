#include "report/run_program.h"

#include <cstring>
#include <new>
#include <string>

#include "command/command.h"
#include "host/host.h"
#include "output/output.h"
#include "report/error_copy.h"
#include "report/error_line.h"
#include "report/failure_report.h"
#include "report/version.h"

namespace {

enum class Request { Run, Help, Version };

Request RequestOf(std::string_view onlyArgument) {
  if (onlyArgument == "--help") return Request::Help;
  // How help is asked for at cmd.exe; elsewhere "/?" stays a switch.
  if (onlyArgument == "/?" && CurrentHost().SystemConventions().commandPrompt) return Request::Help;
  if (onlyArgument == "--version") return Request::Version;
  return Request::Run;
}

void WriteVersion(const char* programName) {
  Output& out = StandardOutput();
  out.Write(programName);
  out.Write(" (dosfileutils) ");
  out.Write(kVersion);
  out.LineEnd();
}

// The line a failure adds after its own, if any.
void TellNotice(const char* programName, const Failure& failure) {
  if (!failure.notice.empty()) ErrorLine(programName).Add(failure.notice).Send();
}

template <typename SetTail>
int Run(SetTail&& setTail, Request request, const ProgramInfo& program) {
  Output& out = StandardOutput();
  try {
    // The report on standard output, then its line on standard error where
    // that is not the same place.
    auto report = [&](std::string_view message, int code, int status, const Failure* failure) {
      WriteFailureReport(message, code, status, program.location);
      out.Flush();
      if (failure) {
        TellCopy(program.name, message, code, failure->detail, failure->advice);
        TellNotice(program.name, *failure);
      } else {
        TellCopy(program.name, message, code, "", "");
      }
      return 1;
    };
    try {
      int status = 0;
      switch (request) {
        case Request::Help: program.usage(); break;
        case Request::Version: WriteVersion(program.name); break;
        case Request::Run:
          setTail();
          status = program.body();
          break;
      }
      out.Flush();
      return status;
    } catch (const Failure& failure) {
      if (failure.route != FailureRoute::Report) throw;
      return report(failure.message, failure.code, failure.status, &failure);
    } catch (const std::bad_alloc&) {
      return report("Not enough memory", 1008, 8, nullptr);
    } catch (...) {
      return report("Unexpected failure", 1031, 31, nullptr);
    }
  } catch (const Failure& failure) {
    out.Discard();
    switch (failure.route) {
      case FailureRoute::OutputLost: {
        ErrorLine line(program.name);
        line.Add("cannot write to standard output: ").Add(HostErrorText(failure.status)).Send();
        break;
      }
      case FailureRoute::ErrorLineOnly:
        // Where standard error is that same file, it stays untouched too.
        TellCopy(program.name, failure.message, failure.code, failure.detail, "");
        break;
      default: break;
    }
    TellNotice(program.name, failure);
    return 1;
  }
}

}  // namespace

int RunProgramOnTail(std::string_view tail, const ProgramInfo& program) {
  std::string_view only = tail.substr(tail.empty() ? 0 : 1);
  // cmd.exe hands on the blank before a | or a > too: "niblo /? | more".
  while (!only.empty() && only.back() == ' ') only.remove_suffix(1);
  return Run([&] { command::SetTail(tail); }, tail.size() > 1 && tail[0] == ' ' ? RequestOf(only) : Request::Run,
             program);
}

int RunProgram(int argc, const char* const* argv, const ProgramInfo& program) {
  // Where the system keeps the command line as typed, its quotes and blanks
  // are the user's own, as the old prompt handed them on.
  std::string typed;
  if (CurrentHost().CommandTail(typed)) return RunProgramOnTail(typed, program);
  return Run([&] { command::SetTail(command::TailFromArguments(argc, argv)); },
             argc == 2 ? RequestOf(argv[1]) : Request::Run, program);
}
