/*
 * Checks Windows pieces of the permission platform: the scaling of screen extents, the settings
 * addresses, and probes that talk to the real system. Tests that would open the Settings app or
 * depend on the machine's hardware run fully only under Wine, detected by ntdll exporting
 * wine_get_version, and are skipped or loosened elsewhere.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <limits>

#include "gdi_screen_probe.hpp"
#include "permissions/mod/permission_commands.hpp"
#include "registry_test_key.hpp"
#include "shell_execute_settings_opener.hpp"
#include "wasapi_microphone_probe.hpp"

using namespace murvel::permissions;

namespace {

// Only Wine's ntdll exports this function; on Windows the lookup returns null.
bool running_under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(ScaledExtent, TruncatesAndSaturates) {
  constexpr auto kLargest = std::numeric_limits<std::int32_t>::max();
  // Expected results: the product is cut to a whole number, e.g. 1280 x 1.5 = 1920; anything above
  // the int32 maximum (2^40, infinity, or the maximum times 2) saturates to it; NaN, negative and
  // zero sizes give 0.
  const std::vector<std::tuple<std::int64_t, double, std::int32_t>> cases = {
      {1920, 1.0, 1920},
      {1280, 1.5, 1920},
      {1366, 1.25, 1707},  // 1707.5 truncated
      {1000, 0.999, 999},
      {kLargest, 2.0, kLargest},
      {std::int64_t{1} << 40, 1.0, kLargest},
      {1920, std::numeric_limits<double>::infinity(), kLargest},
      {1920, std::nan(""), 0},
      {-5, 1.0, 0},
      {0, 2.0, 0},
  };
  for (const auto& [size, scale, extent] : cases)
    EXPECT_EQ(scaled_extent(size, scale), extent) << size << " x " << scale;
}

TEST(ShellExecuteSettingsOpener, AddressesOfThePages) {
  const std::vector<std::pair<SettingsPage, std::wstring>> cases = {
      {SettingsPage::Microphone, L"ms-settings:privacy-microphone"},
      {SettingsPage::ScreenCapture, L"ms-settings:privacy-graphicscaptureprogrammatic"},
      {SettingsPage::Privacy, L"ms-settings:privacy"},
      {SettingsPage::StartupApps, L"ms-settings:startupapps"},
      {SettingsPage::Home, L"ms-settings:"},
  };
  for (const auto& [page, uri] : cases) EXPECT_EQ(ms_settings_uri(page), uri);
}

// Wine has no handler for "ms-settings:", so ShellExecuteW fails for real there. On
// Windows the page would open, which a test must not do.
TEST(ShellExecuteSettingsOpener, ReportsShellExecuteFailureCode) {
  if (!running_under_wine()) GTEST_SKIP() << "would open the Settings app";
  PermissionPlatform platform;
  platform.settings = std::make_unique<ShellExecuteSettingsOpener>();
  // The Microphone permission goes through open_system_settings to the opener, and the
  // ShellExecuteW code the opener returns ends up in the error text.
  auto opened = open_system_settings(platform, PermissionType::Microphone);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "ShellExecuteW failed with code: 31");  // SE_ERR_NOASSOC
}

// Wine offers no capture endpoint, so the probe takes the no-device path there.
TEST(WasapiMicrophoneProbe, WithoutACaptureDeviceReportsNoInputDevice) {
  auto probed = WasapiMicrophoneProbe().probe();
  // On Windows a working microphone makes the probe succeed, so the no-device check is skipped; a
  // machine without one still runs it.
  if (!running_under_wine() && probed) GTEST_SKIP() << "this computer has a microphone";
  ASSERT_FALSE(probed);
  // rfind at position 0 can only match at the start, so this checks that the error begins with the
  // prefix.
  EXPECT_EQ(probed.error().rfind("No input device available: ", 0), 0u) << probed.error();
}

TEST(PermissionPlatform, ChecksRunOnTheRealWindowsParts) {
  murvel::permissions::registry_fixture::RegistryTestKey consent(
      murvel::permissions::registry_fixture::consent_key_of_this_executable());
  auto platform = make_permission_platform({"Murvel", "com.example.test"});
  auto all = check_all_permissions(platform);
  // One entry per permission kind; accessibility is expected granted everywhere, while the
  // microphone state is checked only under Wine, which has no capture device.
  EXPECT_EQ(all.size(), 4u);
  EXPECT_EQ(all["accessibility"]["status"], "granted");
  if (running_under_wine()) {
    EXPECT_EQ(all["microphone"]["status"], "notdetermined");
  }
}

}  // namespace
