#pragma once

#include <string>

#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::overlay {

// The card windows in the top-right corner: the recording prompt ("notification"), the
// generic popup and the automatic-recording notice. Call them from a worker.

// Builds the prompt window hidden unless it exists; its page loads and runs meanwhile.
shell::Result<void> ensure_notification_window(shell::AppHandle& app);
// Builds and shows the prompt window; an existing one is shown and every window hears
// "notification-ui-ready" (a new page announces itself once it has loaded).
shell::Result<void> create_notification_window(shell::AppHandle& app);
// Hides the prompt window; its page stays alive for the next show.
shell::Result<void> close_notification_window(shell::AppHandle& app);
shell::Result<void> set_notification_size(shell::AppHandle& app, double width, double height);

shell::Result<void> create_popup_window(shell::AppHandle& app);
shell::Result<void> close_popup_window(shell::AppHandle& app);
shell::Result<void> set_popup_size(shell::AppHandle& app, double width, double height);

// Replaces any notice with a new one for the meeting platform, shown at once.
shell::Result<void> create_auto_record_popup(shell::AppHandle& app, const std::string& platform,
                                             const std::string& platform_display_name);
shell::Result<void> close_auto_record_popup(shell::AppHandle& app);

// The notice's page address, with both texts percent-encoded.
std::string auto_record_page(const std::string& platform, const std::string& display_name);

}  // namespace murvel::overlay
