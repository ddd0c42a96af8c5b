/*
 * Checks microphone_consent_entry, which turns an executable path into a registry key under a base
 * path, with each backslash in the path written as '#', and builds three time values plus an
 * optional verdict. Granted writes Allow, Denied and Restricted write Deny, and NotDetermined or
 * no state writes only the times. Times below kUnixEpochFiletime are raised to it, and a path that
 * is empty or not valid UTF-16 gives no entry.
 */
#include "permissions/mod/consent_entry.hpp"

#include <gtest/gtest.h>

using namespace murvel::permissions;

namespace {

constexpr std::u16string_view kBase = u"SOFTWARE\\Tests\\NonPackaged\\";
// Lies above the epoch constant, so it passes the clamp unchanged.
constexpr std::uint64_t kNow = 133500000000000000ULL;  // 2024

// The three time values in the order the entry writes them, all set to the same time.
std::vector<RegistryValue> times(std::uint64_t time) {
  return {{u"LastUsedTimeStart", time}, {u"LastUsedTimeStop", time}, {u"LastUsedTime", time}};
}

std::vector<RegistryValue> with_verdict(std::uint64_t time, std::u16string verdict) {
  auto values = times(time);
  values.push_back({u"Value", verdict});
  return values;
}

TEST(MicrophoneConsentEntry, KeyIsTheMangledPathAndVerdictFollowsTheState) {
  struct Case {
    std::optional<PermissionState> state;
    std::vector<RegistryValue> values;
  };
  const std::vector<Case> cases = {
      {PermissionState::Granted, with_verdict(kNow, u"Allow")},
      {PermissionState::Denied, with_verdict(kNow, u"Deny")},
      {PermissionState::Restricted, with_verdict(kNow, u"Deny")},
      {PermissionState::NotDetermined, times(kNow)},
      {std::nullopt, times(kNow)},
  };
  for (const auto& c : cases) {
    auto entry =
        microphone_consent_entry(kBase, u"C:\\Program Files\\Murvel\\murvel.exe", kNow, c.state);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->key, u"SOFTWARE\\Tests\\NonPackaged\\C:#Program Files#Murvel#murvel.exe");
    EXPECT_EQ(entry->values, c.values);
  }
}

// 0 and one below the epoch are raised to it; the epoch and anything later are written as given.
TEST(MicrophoneConsentEntry, TimesNeverPrecede1970) {
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> cases = {
      {0, kUnixEpochFiletime},
      {kUnixEpochFiletime - 1, kUnixEpochFiletime},
      {kUnixEpochFiletime, kUnixEpochFiletime},
      {kUnixEpochFiletime + 1, kUnixEpochFiletime + 1},
      {kNow, kNow},
  };
  EXPECT_EQ(kUnixEpochFiletime, 0x019DB1DED53E8000ULL);
  for (const auto& [now, written] : cases) {
    auto entry = microphone_consent_entry(kBase, u"C:\\m.exe", now, std::nullopt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->values, times(written)) << now;
  }
}

// Fails on an empty path, a lone high or low surrogate, or a high surrogate at the very end; a
// proper surrogate pair passes.
TEST(MicrophoneConsentEntry, WritesNothingForAPathThatIsNotUnicode) {
  const std::vector<std::u16string> paths = {
      u"",
      std::u16string(u"C:\\a") + char16_t(0xD800) + u".exe",  // high surrogate alone
      std::u16string(u"C:\\a") + char16_t(0xDC00) + u".exe",  // low surrogate alone
      std::u16string(u"C:\\a.exe") + char16_t(0xDBFF),        // cut off at the end
  };
  for (const auto& path : paths) {
    EXPECT_FALSE(microphone_consent_entry(kBase, path, kNow, PermissionState::Granted));
  }
  std::u16string paired = std::u16string(u"C:\\") + char16_t(0xD83C) + char16_t(0xDFB5) + u".exe";
  EXPECT_TRUE(microphone_consent_entry(kBase, paired, kNow, PermissionState::Granted));
}

}  // namespace
