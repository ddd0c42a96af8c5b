/*
 * Tests RunKeyStartAtLogin against scratch keys under kRoot instead of the real Run and
 * StartupApproved keys, passing both paths to the constructor through start_at_login. Each test
 * holds a RegistryTestKey on kRoot, builds the object, and checks is_enabled around calls to
 * enable and disable. Helpers read the Run value back and write the approval data the settings
 * switch keeps.
 */
#include "run_key_start_at_login.hpp"

#include <gtest/gtest.h>

#include "registry_test_key.hpp"

using namespace murvel::permissions;
using murvel::permissions::registry_fixture::read_value;
using murvel::permissions::registry_fixture::RegistryTestKey;

namespace {

const std::wstring kRoot = L"SOFTWARE\\MurvelTests";
const std::wstring kRun = kRoot + L"\\Run";
const std::wstring kApproved = kRoot + L"\\StartupApproved\\Run";

// The default path contains spaces, so the first test can see that enable wraps it in quotes.
RunKeyStartAtLogin start_at_login(
    std::optional<std::wstring> executable = L"C:\\Program Files\\Murvel\\murvel.exe") {
  return RunKeyStartAtLogin(L"Murvel", std::move(executable), kRun, kApproved);
}

// Returns "<missing>" rather than failing, so a comparison prints the absent value in its message;
// the data is read as a wide string up to its first null.
std::wstring run_command() {
  auto value = read_value(kRun, L"Murvel");
  if (!value) return L"<missing>";
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  return std::wstring(reinterpret_cast<const wchar_t*>(value->data.data())).c_str();
}

// Writes a 12-byte REG_BINARY value under HKEY_CURRENT_USER with only the first byte chosen and
// the other eleven zero.
void set_approval(BYTE first) {
  BYTE data[12] = {first};
  RegSetKeyValueW(HKEY_CURRENT_USER, kApproved.c_str(), L"Murvel", REG_BINARY, data, sizeof(data));
}

TEST(RunKeyStartAtLogin, EnableWritesTheQuotedExecutableAndDisableRemovesIt) {
  RegistryTestKey root(kRoot);
  auto autostart = start_at_login();
  EXPECT_FALSE(*autostart.is_enabled());
  ASSERT_TRUE(autostart.enable());
  EXPECT_EQ(run_command(), L"\"C:\\Program Files\\Murvel\\murvel.exe\"");
  EXPECT_TRUE(*autostart.is_enabled());
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(*autostart.is_enabled());
  EXPECT_TRUE(autostart.disable());  // already gone
}

TEST(RunKeyStartAtLogin, TheSettingsSwitchDecidesAndEnableTurnsItBackOn) {
  // As expected here, first bytes 0x02 and 0x06 read as switched on and 0x03 and 0x07 as switched
  // off; in every case a second enable must then report enabled.
  const std::vector<std::pair<BYTE, bool>> cases = {
      {0x02, true}, {0x06, true}, {0x03, false}, {0x07, false}};
  for (const auto& [flag, enabled] : cases) {
    RegistryTestKey root(kRoot);
    auto autostart = start_at_login();
    ASSERT_TRUE(autostart.enable());
    set_approval(flag);
    EXPECT_EQ(*autostart.is_enabled(), enabled) << int(flag);
    ASSERT_TRUE(autostart.enable());
    EXPECT_TRUE(*autostart.is_enabled()) << int(flag);
  }
}

TEST(RunKeyStartAtLogin, EnableFailsWithoutTheExecutablePath) {
  RegistryTestKey root(kRoot);
  // nullopt is what make_permission_platform passes when running_executable_path finds no path;
  // enable must fail and write nothing, so is_enabled stays false.
  auto autostart = start_at_login(std::nullopt);
  auto enabled = autostart.enable();
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error(), "The path of the running executable is unknown");
  EXPECT_FALSE(*autostart.is_enabled());
}

}  // namespace
