/*
 * Gathers the platform's name, version and display name into a PlatformInfo, and renders one as a
 * JSON object whose keys keep their insertion order.
 */
#include "platform_info.hpp"

namespace murvel {

nlohmann::ordered_json to_json(const PlatformInfo& info) {
  nlohmann::ordered_json out;
  out["name"] = info.name;
  out["version"] = info.version;
  out["display_name"] = info.display_name;
  return out;
}

shell::Result<PlatformInfo> get_platform_info() {
  PlatformInfo info;
  info.name = platform_name();
  info.display_name = std::string(platform_display_word()) + " " + os_version();
  info.version = os_version();
  return info;
}

}  // namespace murvel
