#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "../window.hpp"

namespace shell::gtk {

// Keeps `window` within its monitor's work area: its minimum size (`min`, when set) lowered as
// far as needed, and its size shrunk to fit. Called before the window is shown, and again once
// it is mapped, when the window manager's frame is known. UI thread only.
void fit_to_work_area(GtkWindow* window, std::optional<LogicalSize> min);

}  // namespace shell::gtk
