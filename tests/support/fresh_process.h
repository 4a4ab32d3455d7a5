#pragma once

// For a test that needs a process of its own (no thread or state left by
// earlier tests): the test starts this test program again with only itself
// selected, and the body runs there. Unlike GoogleTest's death tests, the
// new run goes through the emulator where the tests run under one.
//
//   TEST(Suite, Name) {
//     if (!InFreshProcess()) return;  // the new run passed, or the test failed
//     ... the body ...
//   }
bool InFreshProcess();
