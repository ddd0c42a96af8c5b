#pragma once

#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::overlay {

// The floating recording overlay and the main window. A command whose window does not
// exist does nothing; only create_overlay_window builds one. Call them from a worker.

// Replaces any overlay with a new, hidden one: the old one is closed and its label freed
// before the new one is built.
shell::Result<void> create_overlay_window(shell::AppHandle& app);
// Shows the overlay without taking the focus from where it is.
shell::Result<void> show_overlay_window(shell::AppHandle& app);
shell::Result<void> close_overlay_window(shell::AppHandle& app);
// Resizes the overlay to width x height (logical), keeping its horizontal centre and top.
shell::Result<void> set_overlay_size(shell::AppHandle& app, double width, double height);
// True: the pointer's input passes through the overlay to what lies beneath.
shell::Result<void> set_overlay_ignore_cursor(shell::AppHandle& app, bool ignore);
// Shows, restores and focuses the main window, in that order.
shell::Result<void> focus_main_window(shell::AppHandle& app);
shell::Result<void> hide_main_window(shell::AppHandle& app);

}  // namespace murvel::overlay
