/*
 * Derives a status's flags from its state and serializes it: granted sets neither flag,
 * notdetermined only can_request, denied and restricted only requires_settings.
 */
#include "permission_status.hpp"

#include <string>

namespace murvel::permissions {

PermissionStatus status_of(PermissionState state) {
  return {state, state == PermissionState::NotDetermined,
          state == PermissionState::Denied || state == PermissionState::Restricted};
}

nlohmann::ordered_json to_json(const PermissionStatus& status) {
  nlohmann::ordered_json out;
  out["status"] = std::string(to_string(status.status));
  out["can_request"] = status.can_request;
  out["requires_settings"] = status.requires_settings;
  if (status.reason) out["reason"] = *status.reason;
  return out;
}

}  // namespace murvel::permissions
