/*
 * Checks RegistryConsentStore against real registry writes under a scratch key, which
 * RegistryTestKey clears before and after each case. store_at builds a store with a fixed clock
 * and path, and qword and verdict read the values back byte for byte. The cases cover which
 * verdict is written or kept, the 1970 floor on the times, writing nothing for an unusable path,
 * and the default store writing this executable's own entry.
 */
#include "registry_consent_store.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "registry_test_key.hpp"
#include "running_executable.hpp"

using namespace murvel::permissions;
using murvel::permissions::registry_fixture::read_value;
using murvel::permissions::registry_fixture::RegistryTestKey;

namespace {

const std::wstring kTestRoot = L"SOFTWARE\\MurvelTests";
const std::u16string kTestBase = u"SOFTWARE\\MurvelTests\\ConsentStore\\microphone\\NonPackaged\\";
// The expected key: the path with each backslash turned into #.
const std::wstring kProgramKey =
    L"SOFTWARE\\MurvelTests\\ConsentStore\\microphone\\NonPackaged\\C:#Program "
    L"Files#Murvel#murvel.exe";

RegistryConsentStore store_at(std::uint64_t now, std::optional<std::wstring> path =
                                                     L"C:\\Program Files\\Murvel\\murvel.exe") {
  return RegistryConsentStore(
      kTestBase, [path] { return path; }, [now] { return now; });
}

std::optional<std::uint64_t> qword(const std::wstring& key, const wchar_t* name) {
  auto value = read_value(key, name);
  // Anything but an eight-byte REG_QWORD reads as none, so the comparison with a time fails.
  if (!value || value->type != REG_QWORD || value->data.size() != 8) return std::nullopt;
  std::uint64_t time = 0;
  std::memcpy(&time, value->data.data(), 8);
  return time;
}

// The REG_SZ text and whether it was stored with exactly one terminating NUL.
std::optional<std::wstring> verdict(const std::wstring& key) {
  auto value = read_value(key, L"Value");
  if (!value) return std::nullopt;
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  // The byte count over two gives the characters including the stored NUL, which is then checked
  // and dropped.
  std::wstring text(reinterpret_cast<const wchar_t*>(value->data.data()), value->data.size() / 2);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), L'\0');
  text.pop_back();
  return text;
}

TEST(RegistryConsentStore, WritesTheThreeTimesAndTheVerdictUnderTheMangledPath) {
  struct Case {
    std::optional<PermissionState> earlier;
    std::optional<PermissionState> state;
    std::optional<std::wstring> verdict;
  };
  // Each case records earlier at kEarlier, then state at kNow. The times always read kNow because
  // every record rewrites all three, while the verdict survives a later none or notdetermined and
  // is replaced by a later Denied.
  const std::vector<Case> cases = {
      {std::nullopt, PermissionState::Granted, L"Allow"},
      {std::nullopt, PermissionState::Denied, L"Deny"},
      {std::nullopt, PermissionState::Restricted, L"Deny"},
      {std::nullopt, PermissionState::NotDetermined, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
      {PermissionState::Granted, PermissionState::NotDetermined,
       L"Allow"},  // an earlier verdict stays
      {PermissionState::Denied, std::nullopt, L"Deny"},
      {PermissionState::Granted, PermissionState::Denied, L"Deny"},
  };
  constexpr std::uint64_t kEarlier = 133000000000000000ULL;
  constexpr std::uint64_t kNow = 133500000000000000ULL;
  for (const auto& c : cases) {
    // Inside the loop, so each case starts from an empty tree and leaves none behind.
    RegistryTestKey root(kTestRoot);
    if (c.earlier) store_at(kEarlier).record(c.earlier);
    store_at(kNow).record(c.state);
    for (const wchar_t* name : {L"LastUsedTimeStart", L"LastUsedTimeStop", L"LastUsedTime"}) {
      EXPECT_EQ(qword(kProgramKey, name), kNow) << name;
    }
    EXPECT_EQ(verdict(kProgramKey), c.verdict);
  }
}

TEST(RegistryConsentStore, ClampsAClockBefore1970) {
  // 0 and one tick before 1970 both become the epoch; one tick after is kept, so the clamp is only
  // a floor.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> cases = {
      {0, kUnixEpochFiletime},
      {kUnixEpochFiletime - 1, kUnixEpochFiletime},
      {kUnixEpochFiletime + 1, kUnixEpochFiletime + 1},
  };
  for (const auto& [now, written] : cases) {
    RegistryTestKey root(kTestRoot);
    store_at(now).record(PermissionState::Granted);
    for (const wchar_t* name : {L"LastUsedTimeStart", L"LastUsedTimeStop", L"LastUsedTime"}) {
      EXPECT_EQ(qword(kProgramKey, name), written) << name;
    }
  }
}

TEST(RegistryConsentStore, WritesNothingWithoutAUsableExecutablePath) {
  const std::vector<std::optional<std::wstring>> paths = {
      std::nullopt,
      std::wstring(L"C:\\Murvel\\m") + wchar_t(0xD800) + L".exe",
  };
  for (const auto& path : paths) {
    RegistryTestKey root(kTestRoot);
    store_at(133500000000000000ULL, path).record(PermissionState::Granted);
    // Not even the test root exists afterwards, so no key was created.
    EXPECT_FALSE(registry_fixture::key_exists(kTestRoot));
  }
}

TEST(RegistryConsentStore, DefaultStoreRecordsThisExecutableInTheConsentStore) {
  ASSERT_TRUE(running_executable_path());
  // Writes the real consent key of the running test; RegistryTestKey removes it before and after.
  RegistryTestKey entry(registry_fixture::consent_key_of_this_executable());
  RegistryConsentStore().record(PermissionState::Denied);
  EXPECT_EQ(verdict(entry.path()), L"Deny");
  auto time = qword(entry.path(), L"LastUsedTime");
  ASSERT_TRUE(time);
  // The real clock, being after 1970, is written unclamped.
  EXPECT_GT(*time, kUnixEpochFiletime);
}

}  // namespace
