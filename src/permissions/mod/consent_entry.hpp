#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "permission_type.hpp"

namespace murvel::permissions {

// Where Windows keeps, per user, the desktop programs that used the microphone. The
// program's key is its full path with every "\" replaced by "#".
inline constexpr std::u16string_view kMicrophoneConsentKey =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\"
    u"microphone\\NonPackaged\\";

// 1970-01-01 00:00 UTC as a FILETIME count (100 ns units since 1601): the earliest time
// written, so a clock set before 1970 never records a nonsense date.
inline constexpr std::uint64_t kUnixEpochFiletime = 116444736000000000ULL;

// One registry value: a REG_QWORD or a REG_SZ.
struct RegistryValue {
  std::u16string name;
  std::variant<std::uint64_t, std::u16string> data;

  bool operator==(const RegistryValue&) const = default;
};

struct ConsentEntry {
  std::u16string key;                 // under HKEY_CURRENT_USER
  std::vector<RegistryValue> values;  // in writing order
};

// What recording a use writes: "LastUsedTimeStart", "LastUsedTimeStop" and "LastUsedTime"
// with the one clamped time, then "Value" "Allow" or "Deny" for a verdict. None when the
// path is empty or not valid UTF-16 (an unpaired surrogate).
std::optional<ConsentEntry> microphone_consent_entry(std::u16string_view key_base,
                                                     std::u16string_view executable_path,
                                                     std::uint64_t now_filetime,
                                                     std::optional<PermissionState> state);

}  // namespace murvel::permissions
