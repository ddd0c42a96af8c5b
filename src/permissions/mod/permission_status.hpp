#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "permission_type.hpp"

namespace murvel::permissions {

// The answer of a check. The flags follow from the state alone.
struct PermissionStatus {
  PermissionState status;
  bool can_request;        // only while the state is not determined
  bool requires_settings;  // denied or restricted: only the system's settings can change it
  // Why nothing could be tried at all (no sound server, no input device): asking again
  // changes nothing until the computer itself changes, so the page stops asking.
  std::optional<std::string> reason = std::nullopt;

  bool operator==(const PermissionStatus&) const = default;
};

PermissionStatus status_of(PermissionState state);

// Keys in the order the front end expects: status, can_request, requires_settings, and
// "reason" only when there is one.
nlohmann::ordered_json to_json(const PermissionStatus& status);

}  // namespace murvel::permissions
