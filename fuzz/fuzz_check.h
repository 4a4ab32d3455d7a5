#pragma once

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
