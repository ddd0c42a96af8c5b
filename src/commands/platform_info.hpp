#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "shell/result.hpp"

namespace murvel {

struct PlatformInfo {
  std::string name;
  std::string version;
  std::string display_name;
};

// Keys in the order the front end expects: name, version, display_name.
nlohmann::ordered_json to_json(const PlatformInfo& info);

// The operating system's version text, or "Unknown". Implemented per platform.
std::string os_version();
// "windows" or "linux".
const char* platform_name();
// "Windows" or "Linux": the first word of the display name.
const char* platform_display_word();

shell::Result<PlatformInfo> get_platform_info();

}  // namespace murvel
