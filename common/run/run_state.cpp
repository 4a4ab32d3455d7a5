/*
 * Fills a run's state, taking the defaults for unset settings.
 */
#include "run/run_state.h"

#include "kernels/kernel_choice.h"

// Members initialise in declaration order, so `output` must stay declared before `input`, whose
// constructor takes it.
RunState::RunState(Host& host, std::string_view tail, const RunSettings& settings, const ProgramIdentity& program)
    : programName(program.name),
      location(program.location ? std::optional<ReportLocation>(*program.location) : std::nullopt),
      host(host),
      kernels(settings.kernels ? *settings.kernels : DefaultKernels()),
      output(host, settings.writerMode ? *settings.writerMode : DefaultWriterMode()),
      tail(tail),
      input(host, output, settings.blockSize) {}
