#pragma once

// Helpers for tests that call the common services directly, outside a
// program run.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "failure/failure.h"
#include "fake_host.h"
#include "input/file_layer.h"
#include "run/run_state.h"
#include "text/bounded_string.h"

// The failure that `action` ends with; a test failure when it ends normally.
template <typename Action>
Failure FailureOf(Action&& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure;
  }
  ADD_FAILURE() << "expected a failure, the call returned";
  return Failure{"(none)", -1, -1, FailureRoute::Report};
}

inline BoundedString Text(std::string_view text, std::size_t capacity = BoundedString::kMaxCapacity) {
  BoundedString s(capacity);
  s.Assign(text);
  return s;
}

// A printable form of bytes for failure messages.
inline std::string Shown(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  }
  return shown;
}

// Both variants of the file layer, for tests that run each case through both.
struct Variant {
  const char* name;
  const FileLayer* layer;
};
inline const Variant kVariants[] = {{"short-name", &kShortNameLayer}, {"path-name", &kPathNameLayer}};

// How the host delivers the bytes: the block size asked for, and a cap on
// what one read gives (0: none).
struct Delivery {
  std::size_t blockSize;
  std::size_t maxRead;
};

// A host that notes, at each read, what had been written by then.
class WatchingHost : public FakeHost {
 public:
  Transfer Read(int fd, void* buffer, std::size_t count) override {
    outAtRead.push_back(Out());
    return FakeHost::Read(fd, buffer, count);
  }
  std::vector<std::string> outAtRead;
};
