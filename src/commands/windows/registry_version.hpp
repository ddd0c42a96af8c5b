#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace murvel {

// What the registry holds under "SOFTWARE\Microsoft\Windows NT\CurrentVersion"; a value
// that could not be read is none.
struct RegistryVersion {
  bool key_opened = false;
  std::optional<std::uint32_t> major, minor, build, ubr;
};

// "major.minor.build.ubr", "major.minor.build" without UBR, or "Unknown" when the key
// or the major/minor numbers are missing. An unreadable build number counts as 0.
std::string format_windows_version(const RegistryVersion& version);

RegistryVersion read_registry_version();

}  // namespace murvel
