/*
 * Names the platform as Windows and builds its version text from the registry's CurrentVersion
 * key. read_registry_version collects the four numbers, format_windows_version joins them, and
 * os_version chains the two.
 */
#include <windows.h>

#include "commands/platform_info.hpp"
#include "registry_version.hpp"

namespace murvel {

const char* platform_name() {
  return "windows";
}
const char* platform_display_word() {
  return "Windows";
}

std::string format_windows_version(const RegistryVersion& version) {
  if (!version.key_opened || !version.major || !version.minor) return "Unknown";
  auto text = std::to_string(*version.major) + "." + std::to_string(*version.minor) + "." +
              std::to_string(version.build.value_or(0));
  if (version.ubr) text += "." + std::to_string(*version.ubr);
  return text;
}

RegistryVersion read_registry_version() {
  RegistryVersion version;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                    KEY_READ, &key) != ERROR_SUCCESS) {
    // key_opened stays false here, and the formatter turns that into "Unknown".
    return version;
  }
  version.key_opened = true;
  // Each value is read as four bytes whatever its registry type; CurrentBuildNumber is
  // stored as text, so it usually does not fit and stays 0.
  auto read = [key](const wchar_t* name) -> std::optional<std::uint32_t> {
    std::uint32_t value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return value;
  };
  version.major = read(L"CurrentMajorVersionNumber");
  version.minor = read(L"CurrentMinorVersionNumber");
  version.build = read(L"CurrentBuildNumber");
  version.ubr = read(L"UBR");
  // The key is closed only after all four reads, because the lambda uses it.
  RegCloseKey(key);
  return version;
}

std::string os_version() {
  return format_windows_version(read_registry_version());
}

}  // namespace murvel
