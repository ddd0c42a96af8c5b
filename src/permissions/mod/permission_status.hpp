#pragma once

#include <nlohmann/json.hpp>

#include "permission_type.hpp"

namespace murvel::permissions {

// The answer of a check. The flags follow from the state alone.
struct PermissionStatus {
  PermissionState status;
  bool can_request;        // only while the state is not determined
  bool requires_settings;  // denied or restricted: only the system's settings can change it

  bool operator==(const PermissionStatus&) const = default;
};

PermissionStatus status_of(PermissionState state);

// Keys in the order the front end expects: status, can_request, requires_settings.
nlohmann::ordered_json to_json(const PermissionStatus& status);

}  // namespace murvel::permissions
