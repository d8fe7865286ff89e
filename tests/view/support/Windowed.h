#pragma once
// Windowed tests run under Xvfb (scripts/test wraps ctest in xvfb-run); by
// hand without a display they skip rather than fail.

#include <gtest/gtest.h>

namespace view::testing {

bool HasDisplay();
// Windowed tests make no sound: SDL_AUDIODRIVER=dummy unless it is set.
void QuietAudio();

}  // namespace view::testing

#define OSTRELLE_REQUIRE_DISPLAY()                                              \
  do {                                                                         \
    ::view::testing::QuietAudio();                                             \
    if (!::view::testing::HasDisplay()) GTEST_SKIP() << "no display: run under xvfb-run"; \
  } while (0)
