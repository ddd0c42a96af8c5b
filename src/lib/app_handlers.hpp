#pragma once

#include <string>
#include <vector>

#include "shell/app_handle.hpp"
#include "shell/plugins/process/process_plugin.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"

namespace murvel {

// The labels of the windows the recording features open next to the main window.
inline constexpr const char* kSatelliteWindows[] = {"notification", "overlay", "popup",
                                                    "auto_record_popup"};

// Closing the main window closes the satellites with it.
void on_window_event(const shell::AppPtr& app, const shell::WindowPtr& window,
                     const shell::WindowEvent& event);

// Menu and tray items: bring the main window forward, then act on the item's id. Quitting
// takes the orderly exit once `may_end` agrees.
void on_menu_event(const shell::AppPtr& app, const std::string& item_id,
                   const shell::plugins::EndGuard& may_end);

// A second start of the program: forwards a "murvel://" link to the running instance.
void on_second_instance(const shell::AppPtr& app, const std::vector<std::string>& args,
                        const std::string& cwd);

// Prints the platform once the application is set up.
shell::Result<void> setup_hook(const shell::AppPtr& app);

// Rust-style debug notation of a list of texts (["a", "b\n"]), with deep-link queries
// shortened so that tokens never reach a log.
std::string format_args_for_log(const std::vector<std::string>& args);

}  // namespace murvel
