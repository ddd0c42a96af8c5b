#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace murvel::permissions {

// The operating-system permissions the app cares about, in the order every listing uses.
enum class PermissionType { Microphone, ScreenRecording, Accessibility, Autostart };

enum class PermissionState { Granted, Denied, NotDetermined, Restricted };

inline constexpr std::array<PermissionType, 4> kPermissionTypes = {
    PermissionType::Microphone, PermissionType::ScreenRecording, PermissionType::Accessibility,
    PermissionType::Autostart};

// The JSON names: "microphone", "screenrecording", "accessibility", "autostart".
std::string_view to_string(PermissionType type);
// "granted", "denied", "notdetermined", "restricted".
std::string_view to_string(PermissionState state);

// Only the exact lower-case names are accepted.
std::optional<PermissionType> parse_permission_type(std::string_view name);

}  // namespace murvel::permissions
