#pragma once

#include <string>

#include "shell/window.hpp"
#include "window_placement.hpp"

namespace murvel::overlay {

inline constexpr const char* kOverlayLabel = "overlay";
inline constexpr const char* kMainLabel = "main";
inline constexpr const char* kNotificationLabel = "notification";
inline constexpr const char* kPopupLabel = "popup";
inline constexpr const char* kAutoRecordLabel = "auto_record_popup";

// The floating recording overlay, built hidden at `origin`.
shell::WindowOptions overlay_window_options(LogicalPoint origin);

// A card window in a corner of the screen (prompt, popup, automatic-recording notice),
// built hidden: the creating command shows it.
shell::WindowOptions card_window_options(std::string label, std::string page, LogicalPoint origin);

}  // namespace murvel::overlay
