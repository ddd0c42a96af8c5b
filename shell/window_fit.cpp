/*
 * Clamps each axis on its own to the work area minus the frame, at most the wanted size.
 */
#include "window_fit.hpp"

#include <algorithm>

namespace shell {
namespace {

double fit(double wanted, double work_area, double frame) {
  if (work_area <= 0) return wanted;
  // Example: wanted 1200, work area 1000 and frame 20 give clamp(980, 0, 1200), which is 980.
  return std::clamp(work_area - frame, 0.0, wanted);
}

}  // namespace

LogicalSize fit_within(LogicalSize wanted, LogicalSize work_area, LogicalSize frame) {
  return {fit(wanted.width, work_area.width, frame.width),
          fit(wanted.height, work_area.height, frame.height)};
}

}  // namespace shell
