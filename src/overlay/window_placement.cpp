/*
 * Turns the monitor's physical position and width into logical pixels by dividing by its scale
 * factor, then places each window within that area.
 */
#include "window_placement.hpp"

#include <algorithm>

namespace murvel::overlay {
namespace {

struct LogicalRect {
  double x, y, width;
};

LogicalRect logical(const shell::Monitor& monitor) {
  const double scale = monitor.scale_factor;
  return {monitor.position.x / scale, monitor.position.y / scale,
          static_cast<double>(monitor.size.width) / scale};
}

}  // namespace

LogicalPoint overlay_origin(const shell::Monitor& monitor) {
  auto area = logical(monitor);
  // Example: a monitor at (0,0), 2560 physical pixels wide at scale 2, is 1280 logical pixels
  // wide, so the overlay lands at (359.5, 48).
  return {area.x + (area.width - kOverlayWidth) * 0.5, area.y + kOverlayTop};
}

LogicalPoint inset_card_origin(const shell::Monitor& monitor) {
  auto area = logical(monitor);
  return {area.x + area.width - kCardWidth - kCardMargin, area.y + kCardMargin};
}

LogicalPoint flush_card_origin(const shell::Monitor& monitor) {
  auto area = logical(monitor);
  // On a monitor narrower than the card, the max keeps the card's left edge on the monitor's left
  // edge instead of past it.
  return {std::max(area.x + area.width - kCardWidth, area.x),
          std::max(area.y + kCardMargin, area.y)};
}

LogicalPoint recentred_origin(shell::PhysicalPosition outer, unsigned outer_width, double scale,
                              double width) {
  return {outer.x / scale + (static_cast<double>(outer_width) / scale) * 0.5 - width * 0.5,
          outer.y / scale};
}

}  // namespace murvel::overlay
