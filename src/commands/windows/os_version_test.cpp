/*
 * Checks the version text for each mix of present and missing registry values, and that the
 * platform info pairs the word "Windows" with that version.
 */
#include <gtest/gtest.h>

#include "commands/platform_info.hpp"
#include "registry_version.hpp"

namespace {

TEST(WindowsVersion, FormatsWhatTheRegistryHolds) {
  using murvel::RegistryVersion;
  // The fields are given in order: key_opened, major, minor, build, ubr.
  const std::pair<RegistryVersion, std::string> cases[] = {
      {{true, 10, 0, 0, 4317}, "10.0.0.4317"},
      {{true, 10, 0, 22631, std::nullopt}, "10.0.22631"},
      {{true, 10, 0, std::nullopt, 1}, "10.0.0.1"},
      {{true, std::nullopt, 0, 1, 1}, "Unknown"},
      {{true, 10, std::nullopt, 1, 1}, "Unknown"},
      {{false, 10, 0, 1, 1}, "Unknown"},
  };
  for (const auto& [version, text] : cases)
    EXPECT_EQ(murvel::format_windows_version(version), text);
}

TEST(WindowsVersion, PlatformInfoUsesTheTitleCaseWord) {
  auto info = murvel::get_platform_info();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "windows");
  EXPECT_EQ(info->display_name, "Windows " + info->version);
}

}  // namespace
