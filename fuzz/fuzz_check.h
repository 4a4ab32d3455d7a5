#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "failure/failure.h"

// A broken rule in a fuzz target: say which, then abort so that libFuzzer
// keeps the input.
#define CHECK(condition)                                                          \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

// A run that should have gone through ended with the failure report.
[[noreturn]] inline void UnexpectedFailure(const Failure& failure) {
  std::fprintf(stderr, "unexpected failure: %s (%d)\n", failure.message.c_str(), failure.code);
  std::abort();
}

// What `action` gives; a failure on the way is a finding.
template <typename Action>
auto WithoutFailure(Action&& action) {
  try {
    return action();
  } catch (const Failure& failure) {
    UnexpectedFailure(failure);
  }
}

// A block size of 1 to 1100 from two input bytes: small enough that short
// files cross many block ends.
inline std::size_t BlockSizeFrom(const std::uint8_t* two) {
  return 1 + static_cast<std::size_t>(two[0] | (two[1] << 8)) % 1100;
}
