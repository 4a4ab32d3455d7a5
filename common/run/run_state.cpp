#include "run/run_state.h"

#include "kernels/kernel_choice.h"

RunState::RunState(Host& host, std::string_view tail, const RunSettings& settings)
    : host(host),
      kernels(settings.kernels ? *settings.kernels : DefaultKernels()),
      output(host, settings.writerMode ? *settings.writerMode : DefaultWriterMode()),
      tail(tail),
      input(host, output, settings.blockSize) {}
