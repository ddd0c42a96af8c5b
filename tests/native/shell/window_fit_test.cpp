/*
 * Checks through a table of named cases that shell::fit_within shrinks a wanted window size until
 * it and its frame fit the work area, and never grows it.
 */
#include "shell/window_fit.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  shell::LogicalSize wanted, work_area, frame, fitted;
};

TEST(FitWithin, KeepsTheWholeWindowOnTheWorkArea) {
  // Work area 1366x740 with frame 2x37 cuts the height to 740-37=703 while 1186 fits in 1364; a
  // zero work area leaves the size unchanged, and a frame larger than the area gives 0, not a
  // negative size.
  const std::vector<Case> cases = {
      {"fits as it is", {1186, 800}, {1600, 1000}, {0, 0}, {1186, 800}},
      {"a laptop screen without a frame", {1186, 800}, {1366, 768}, {0, 0}, {1186, 768}},
      {"a laptop screen with a panel and a title bar",
       {1186, 800},
       {1366, 740},
       {2, 37},
       {1186, 703}},
      {"narrower than wanted", {1186, 800}, {1024, 768}, {0, 0}, {1024, 768}},
      {"a frame larger than the work area", {1186, 800}, {20, 20}, {30, 30}, {0, 0}},
      {"an unknown work area", {1186, 800}, {0, 0}, {0, 0}, {1186, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fitted = shell::fit_within(c.wanted, c.work_area, c.frame);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
  }
}

}  // namespace
