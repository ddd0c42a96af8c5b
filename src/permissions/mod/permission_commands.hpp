#pragma once

#include <nlohmann/json.hpp>

#include "permission_platform.hpp"
#include "permission_status.hpp"
#include "shell/result.hpp"

namespace murvel::permissions {

// The bodies of the permission commands. A check never fails: a microphone that cannot be
// tried is notdetermined plus one diagnostic line.
PermissionStatus check_permission(PermissionPlatform& platform, PermissionType type);

// The four statuses under their type names, checked one after the other.
nlohmann::ordered_json check_all_permissions(PermissionPlatform& platform);

// Fails only for autostart ("Failed to enable auto-start: {}").
shell::Result<void> request_permission(PermissionPlatform& platform, PermissionType type);

// Fails with "ShellExecuteW failed with code: {}" once even the settings home failed.
shell::Result<void> open_system_settings(PermissionPlatform& platform, PermissionType type);

// "Failed to enable auto-start: {}" / "Failed to disable auto-start: {}".
shell::Result<void> set_autostart(StartAtLogin& start_at_login, bool enable);

}  // namespace murvel::permissions
