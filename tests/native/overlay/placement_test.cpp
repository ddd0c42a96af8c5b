// Where the satellite windows go and how the notice's address is encoded. Also built for
// Windows and run under Wine.
#include <gtest/gtest.h>

#include "overlay/uri_component.hpp"
#include "overlay/window_placement.hpp"

namespace {

using murvel::overlay::LogicalPoint;

shell::Monitor monitor(int x, int y, unsigned width, unsigned height, double scale) {
  return shell::Monitor{"test", {x, y}, {width, height}, scale};
}

void expect_point(LogicalPoint actual, LogicalPoint expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(SatellitePlacement, FollowsThePrimaryMonitorsSizeScaleAndOrigin) {
  struct Case {
    const char* name;
    shell::Monitor screen;
    LogicalPoint overlay, inset_card, flush_card;
  };
  const Case cases[] = {
      {"1920 wide at scale 1", monitor(0, 0, 1920, 1080, 1.0), {679.5, 48}, {1522, 20}, {1542, 20}},
      {"1920 wide at scale 1.5", monitor(0, 0, 1920, 1080, 1.5), {359.5, 48}, {882, 20}, {902, 20}},
      {"2560 wide at scale 1", monitor(0, 0, 2560, 1440, 1.0), {999.5, 48}, {2162, 20}, {2182, 20}},
      // A primary monitor right of another one: X11 puts its origin where it lies.
      {"origin 1920 at scale 1",
       monitor(1920, 0, 1920, 1080, 1.0),
       {2599.5, 48},
       {3442, 20},
       {3462, 20}},
      {"origin (1920, 300) at scale 1.5",
       monitor(1920, 300, 1920, 1080, 1.5),
       {1639.5, 248},
       {2162, 220},
       {2182, 220}},
      // Narrower than a card: the notice stays on the monitor, the others follow the formula.
      {"300 wide", monitor(0, 0, 300, 600, 1.0), {-130.5, 48}, {-98, 20}, {0, 20}},
      {"300 wide at origin 1920",
       monitor(1920, 0, 300, 600, 1.0),
       {1789.5, 48},
       {1822, 20},
       {1920, 20}},
  };
  for (const auto& c : cases) {
    expect_point(murvel::overlay::overlay_origin(c.screen), c.overlay,
                 std::string(c.name) + " overlay");
    expect_point(murvel::overlay::inset_card_origin(c.screen), c.inset_card,
                 std::string(c.name) + " prompt");
    expect_point(murvel::overlay::flush_card_origin(c.screen), c.flush_card,
                 std::string(c.name) + " notice");
  }
}

TEST(SatellitePlacement, AResizedOverlayKeepsItsCentreAndTop) {
  // 842 physical pixels at 1.5 is 561⅓ logical: the centre stays at 480 + 280⅔.
  auto origin = murvel::overlay::recentred_origin({720, 72}, 842, 1.5, 400);
  expect_point(origin, {560.0 + 2.0 / 3.0, 48}, "shrunk at 1.5");
  expect_point(murvel::overlay::recentred_origin({679, 48}, 561, 1.0, 700), {609.5, 48},
               "grown at 1");
  expect_point(murvel::overlay::recentred_origin({-300, -20}, 600, 2.0, 100), {-50, -10},
               "left of the primary monitor");
}

TEST(UriComponent, KeepsOnlyUnreservedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"google_meet", "google_meet"},
      {"Google Meet", "Google%20Meet"},
      {"Tom & Jerry", "Tom%20%26%20Jerry"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a+b=c?d#e/f%", "a%2Bb%3Dc%3Fd%23e%2Ff%25"},
      {"Réunion", "R%C3%A9union"},
      {"会议", "%E4%BC%9A%E8%AE%AE"},
      {std::string("nul\0byte", 8), "nul%00byte"},
      {"", ""},
  };
  for (const auto& [input, encoded] : cases) {
    EXPECT_EQ(murvel::overlay::encode_uri_component(input), encoded) << input;
  }
}

}  // namespace
