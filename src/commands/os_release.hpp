#pragma once

#include <string>
#include <string_view>

namespace murvel {

// The distribution's version from an os-release file: VERSION_ID, else "Unknown".
std::string os_release_version(std::string_view text);

}  // namespace murvel
