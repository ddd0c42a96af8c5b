#pragma once

#include "shell/window.hpp"

namespace murvel::overlay {

// Sizes and margins of the satellite windows, in logical pixels.
inline constexpr double kOverlayWidth = 561;
inline constexpr double kOverlayHeight = 416;
inline constexpr double kOverlayTop = 48;
inline constexpr double kCardWidth = 378;
inline constexpr double kCardHeight = 80;
inline constexpr double kCardMargin = 20;

struct LogicalPoint {
  double x = 0;
  double y = 0;
};

// The overlay: centred horizontally on the primary monitor, kOverlayTop below its top. The
// monitor's origin counts: on X11 the primary monitor need not sit at the desktop's origin.
LogicalPoint overlay_origin(const shell::Monitor& monitor);

// The prompt and popup cards: their right edge kCardMargin inside the monitor's right edge,
// kCardMargin below its top.
LogicalPoint inset_card_origin(const shell::Monitor& monitor);

// The automatic-recording notice: flush with the monitor's right edge, never left of the
// monitor's left edge nor above its top.
LogicalPoint flush_card_origin(const shell::Monitor& monitor);

// Where a window of logical width `width` goes so that it keeps the horizontal centre and
// the top edge of a window at `outer` (physical) that was `outer_width` physical pixels wide.
LogicalPoint recentred_origin(shell::PhysicalPosition outer, unsigned outer_width, double scale,
                              double width);

}  // namespace murvel::overlay
