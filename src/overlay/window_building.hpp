#pragma once

#include <mutex>

#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::overlay {

inline constexpr const char* kNoPrimaryMonitor = "No primary monitor found";

// The primary monitor, or "No primary monitor found".
shell::Result<shell::Monitor> primary_monitor_of(shell::AppHandle& app);

// Builds the window; unless `hidden`, shows it too. A failed show leaves the window, hidden.
shell::Result<void> build_window(shell::AppHandle& app, const shell::WindowOptions& options,
                                 bool hidden);

// Held by every command that builds a satellite window while it looks, closes and builds,
// so two creates at once end with one window and both answer.
std::mutex& creation_mutex();

}  // namespace murvel::overlay
