#include "run/run_state.h"

namespace {

VectorLevel LevelFor(const RunSettings& settings) {
  if (settings.vectorLevel && MachineSupports(*settings.vectorLevel)) return *settings.vectorLevel;
  return DefaultVectorLevel();
}

}  // namespace

RunState::RunState(Host& host, std::string_view tail, const RunSettings& settings)
    : host(host),
      fastPaths(settings.fastPaths),
      vectorLevel(LevelFor(settings)),
      output(host, settings.writerMode),
      tail(tail),
      input(host, output, settings.blockSize) {}
