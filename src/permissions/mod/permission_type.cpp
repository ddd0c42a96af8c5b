/*
 * Maps both enums to their JSON names, and parses a type name by trying each entry of
 * kPermissionTypes against to_string, so each name is spelled in one switch only.
 */
#include "permission_type.hpp"

namespace murvel::permissions {

std::string_view to_string(PermissionType type) {
  switch (type) {
    case PermissionType::Microphone:
      return "microphone";
    case PermissionType::ScreenRecording:
      return "screenrecording";
    case PermissionType::Accessibility:
      return "accessibility";
    case PermissionType::Autostart:
      return "autostart";
  }
  return "";
}

std::string_view to_string(PermissionState state) {
  switch (state) {
    case PermissionState::Granted:
      return "granted";
    case PermissionState::Denied:
      return "denied";
    case PermissionState::NotDetermined:
      return "notdetermined";
    case PermissionState::Restricted:
      return "restricted";
  }
  return "";
}

std::optional<PermissionType> parse_permission_type(std::string_view name) {
  for (auto type : kPermissionTypes) {
    // Exact comparison: "microphone" yields Microphone, "Microphone" yields none.
    if (to_string(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace murvel::permissions
