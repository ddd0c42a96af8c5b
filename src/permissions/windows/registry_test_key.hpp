#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "permissions/mod/consent_entry.hpp"
#include "running_executable.hpp"

namespace murvel::permissions::registry_fixture {

// A key under HKEY_CURRENT_USER that a test owns: removed with everything below it when
// the test starts and when it ends.
class RegistryTestKey {
 public:
  explicit RegistryTestKey(std::wstring path) : path_(std::move(path)) {
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  ~RegistryTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }
  RegistryTestKey(const RegistryTestKey&) = delete;
  RegistryTestKey& operator=(const RegistryTestKey&) = delete;

  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A value exactly as stored (no terminating NUL added), or none when the key or the
// value is missing.
inline std::optional<StoredValue> read_value(const std::wstring& key, const std::wstring& name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return std::nullopt;
  StoredValue value;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(opened, name.c_str(), nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExW(opened, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    value.data.resize(size);
  }
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// The consent-store key that checks made by this test executable write.
inline std::wstring consent_key_of_this_executable() {
  std::wstring key(kMicrophoneConsentKey.begin(), kMicrophoneConsentKey.end());
  for (wchar_t c : running_executable_path().value_or(L"")) key += c == L'\\' ? L'#' : c;
  return key;
}

inline bool key_exists(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  RegCloseKey(opened);
  return true;
}

}  // namespace murvel::permissions::registry_fixture
