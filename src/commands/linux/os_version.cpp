/*
 * Gives Linux's fixed platform names and reads the version from the first os-release file that
 * opens. A file that opens but has no usable VERSION_ID gives "Unknown" without the second file
 * being tried.
 */
#include <fstream>
#include <string>

#include "commands/os_release.hpp"
#include "commands/platform_info.hpp"

namespace murvel {

const char* platform_name() {
  return "linux";
}
const char* platform_display_word() {
  return "Linux";
}

std::string os_version() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file) continue;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return os_release_version(text);
  }
  return "Unknown";
}

}  // namespace murvel
