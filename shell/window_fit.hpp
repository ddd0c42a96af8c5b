#pragma once

#include "window.hpp"

namespace shell {

// The largest inner size, at most `wanted`, whose window (the inner size plus the frame the
// window manager draws around it) fits in the monitor's work area: a minimum size larger than
// the screen would leave part of the window out of reach. An unknown work area (0) keeps
// `wanted`.
LogicalSize fit_within(LogicalSize wanted, LogicalSize work_area, LogicalSize frame);

}  // namespace shell
