#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Whether `got` holds the bytes of `want`. Where it does not, the message
// gives both sizes, the first byte that differs and both sides around it:
// EXPECT_EQ on megabytes of output would print them all.
//
//   EXPECT_TRUE(SameBytes(r.out, expected)) << what;
inline testing::AssertionResult SameBytes(std::string_view got, std::string_view want) {
  if (got == want) return testing::AssertionSuccess();
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin());
  const std::size_t from = at < 24 ? 0 : at - 24;
  auto around = [from](std::string_view bytes) {
    return testing::PrintToString(std::string(bytes.substr(std::min(from, bytes.size()), 64)));
  };
  return testing::AssertionFailure() << "got " << got.size() << " bytes, want " << want.size()
                                     << "; the first to differ is byte " << at << "; from byte " << from
                                     << ":\n  got  " << around(got) << "\n  want " << around(want);
}
