/*
 * Checks that X11ScreenProbe answers according to the current DISPLAY. The saved display captures,
 * while an address with no server or an empty value does not. One probe serves all cases, so it
 * reads the variable on each call, and the original value is restored afterwards.
 */
#include "permissions/linux/x11_screen_probe.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(X11ScreenProbe, CapturesOnlyWhereThereIsADisplay) {
  const char* current = std::getenv("DISPLAY");
  if (!current) GTEST_SKIP() << "needs an X display (run through scripts/with-display.sh)";
  const std::string saved = current;
  const std::vector<std::pair<std::string, bool>> cases = {
      {saved, true},
      {":4242", false},  // no server there
      {"", false},
  };
  murvel::permissions::X11ScreenProbe probe;
  for (const auto& [display, captures] : cases) {
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(probe.can_capture(), captures) << display;
  }
  setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
