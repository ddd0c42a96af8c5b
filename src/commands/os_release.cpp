/*
 * Takes VERSION_ID from os-release text. The first such line with a non-empty value wins, with one
 * pair of matching quotes removed: VERSION_ID='3' gives 3. Otherwise the result is "Unknown".
 */
#include "os_release.hpp"

#include <sstream>

namespace murvel {

std::string os_release_version(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("VERSION_ID=", 0) != 0) continue;
    auto value = line.substr(11);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (!value.empty()) return value;
  }
  return "Unknown";
}

}  // namespace murvel
