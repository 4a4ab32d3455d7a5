#include "report/run_program.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "command/command.h"
#include "failure/error_codes.h"
#include "host/host.h"
#include "output/output.h"
#include "report/error_copy.h"
#include "report/error_line.h"
#include "report/failure_report.h"
#include "report/habit_hints.h"
#include "report/version.h"

namespace {

enum class Request { Run, Help, Version };

Request RequestOf(Host& host, std::string_view onlyArgument) {
  if (onlyArgument == "--help") return Request::Help;
  // How help is asked for at cmd.exe; elsewhere "/?" stays a switch.
  if (onlyArgument == "/?" && host.SystemConventions().commandPrompt) return Request::Help;
  if (onlyArgument == "--version") return Request::Version;
  return Request::Run;
}

void WriteVersion(Output& out, const char* programName) {
  out.Write(programName);
  out.Write(" (dosfileutils) ");
  out.Write(kVersion);
  out.LineEnd();
}

// The line a failure adds after its own, if any.
void TellNotice(Host& host, const char* programName, const Failure& failure) {
  if (!failure.notice.empty()) ErrorLine(host, programName).Add(failure.notice).Send();
}

int Run(RunState& run, Request request, const ProgramInfo& program) {
  Host& host = run.host;
  const char* name = run.programName;
  Output& out = run.output;
  try {
    // The report on standard output, then its line on standard error where
    // that is not the same place.
    auto report = [&](std::string_view message, int code, int status, const Failure* failure) {
      WriteFailureReport(out, message, code, status, run.location ? &*run.location : nullptr);
      out.Flush();
      if (failure) {
        const HabitFacts habits{name, run.tail.Typed(), host.SystemConventions(), program.takesTabWidth,
                                run.input.StandardInput().Facts()};
        const std::string hint = FailureHabitHint(habits, *failure);
        TellCopy(host, out, name, message, code, failure->detail, hint.empty() ? failure->advice : hint);
        TellNotice(host, name, *failure);
      } else {
        TellCopy(host, out, name, message, code, "", "");
      }
      return 1;
    };
    try {
      int status = 0;
      switch (request) {
        case Request::Help: program.usage(out, host.SystemConventions()); break;
        case Request::Version: WriteVersion(out, name); break;
        case Request::Run: status = program.body(run); break;
      }
      out.Flush();
      return status;
    } catch (const Failure& failure) {
      if (failure.route != FailureRoute::Report) throw;
      return report(failure.message, failure.code, failure.status, &failure);
    } catch (const std::bad_alloc&) {
      return report("Not enough memory", error_code::kNoMemory, error_code::StatusOf(error_code::kNoMemory), nullptr);
    } catch (...) {
      return report("Unexpected failure", error_code::kUnexpected, error_code::StatusOf(error_code::kUnexpected), nullptr);
    }
  } catch (const Failure& failure) {
    out.Discard();
    switch (failure.route) {
      case FailureRoute::OutputLost: {
        ErrorLine line(host, name);
        line.Add("cannot write to standard output: ").Add(host.RefusalText(failure.refusal)).Send();
        break;
      }
      case FailureRoute::ErrorLineOnly:
        // Where standard error is that same file, it stays untouched too.
        TellCopy(host, out, name, failure.message, failure.code, failure.detail, "");
        break;
      default: break;
    }
    TellNotice(host, name, failure);
    return 1;
  }
}

// A developer who forced a writer mode the programs do not know would
// otherwise take the automatic choice for the forced one.
void TellUnknownForcedWriter(Host& host, const char* programName) {
  const std::string_view value = UnknownForcedWriterMode();
  if (value.empty()) return;
  ErrorLine(host, programName)
      .Add("DOSFILEUTILS_FORCE: writer=")
      .Add(value)
      .Add(" is not known, so the output thread is chosen as usual: force writer=always or writer=never")
      .Send();
}

// The run made, run and dropped.
int MakeAndRun(Host& host, std::string_view tail, Request request, const ProgramInfo& program,
               const RunSettings& settings) {
  if (!settings.writerMode) TellUnknownForcedWriter(host, program.name);
  try {
    // On the heap: its buffers would take most of a small stack.
    const auto run = std::make_unique<RunState>(host, tail, settings, ProgramIdentity{program.name, program.location});
    return Run(*run, request, program);
  } catch (const std::bad_alloc&) {
    // Not even the output buffer could be had.
    ErrorLine(host, program.name).Add("Not enough memory (error code ").Add(error_code::kNoMemory).Add(")").Send();
    return 1;
  }
}

}  // namespace

int RunProgramOnTail(Host& host, std::string_view tail, const ProgramInfo& program, const RunSettings& settings) {
  std::string_view only = tail.substr(tail.empty() ? 0 : 1);
  // cmd.exe hands on the blank before a | or a > too: "niblo /? | more".
  while (!only.empty() && only.back() == ' ') only.remove_suffix(1);
  return MakeAndRun(host, tail, tail.size() > 1 && tail[0] == ' ' ? RequestOf(host, only) : Request::Run, program,
                    settings);
}

int RunProgram(int argc, const char* const* argv, const ProgramInfo& program, Host& host) {
  // Where the system keeps the command line as typed, its quotes and blanks
  // are the user's own: take them as typed rather than argv joined again.
  std::string typed;
  if (host.CommandTail(typed)) return RunProgramOnTail(host, typed, program, RunSettings{});
  return MakeAndRun(host, command::TailFromArguments(argc, argv),
                    argc == 2 ? RequestOf(host, argv[1]) : Request::Run, program, RunSettings{});
}
