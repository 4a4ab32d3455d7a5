#pragma once

#include <cstdio>
#include <cstdlib>

// A broken rule in a fuzz target: say which, then abort so that libFuzzer
// keeps the input.
#define CHECK(condition)                                                          \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)
