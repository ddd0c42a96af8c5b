/*
 * Builds the record of one program's microphone use: a key from the base and the program's path,
 * three time values and, for a known verdict, an Allow or Deny value.
 */
#include "consent_entry.hpp"

#include <algorithm>

namespace murvel::permissions {
namespace {

bool is_valid_utf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A high surrogate must be followed by a low one, and a low one may never stand alone: D83D
      // DE00 passes, a lone DE00 fails.
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

std::optional<std::u16string> verdict(std::optional<PermissionState> state) {
  if (!state) return std::nullopt;
  switch (*state) {
    case PermissionState::Granted:
      return u"Allow";
    case PermissionState::Denied:
    case PermissionState::Restricted:
      return u"Deny";
    case PermissionState::NotDetermined:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ConsentEntry> microphone_consent_entry(std::u16string_view key_base,
                                                     std::u16string_view executable_path,
                                                     std::uint64_t now_filetime,
                                                     std::optional<PermissionState> state) {
  if (executable_path.empty() || !is_valid_utf16(executable_path)) return std::nullopt;
  std::u16string mangled(executable_path);
  // Backslashes become '#', so a path like C:\Apps\x.exe gives the key suffix C:#Apps#x.exe.
  std::replace(mangled.begin(), mangled.end(), u'\\', u'#');

  ConsentEntry entry{std::u16string(key_base) + mangled, {}};
  // A clock earlier than kUnixEpochFiletime, such as zero, is raised to it; all three times get
  // this same value.
  auto time = std::max(now_filetime, kUnixEpochFiletime);
  for (const char16_t* name : {u"LastUsedTimeStart", u"LastUsedTimeStop", u"LastUsedTime"}) {
    entry.values.push_back({name, time});
  }
  if (auto value = verdict(state)) entry.values.push_back({u"Value", *value});
  return entry;
}

}  // namespace murvel::permissions
