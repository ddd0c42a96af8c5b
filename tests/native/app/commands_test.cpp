/*
 * Exercises three command helpers through an environment lookup built by env_of rather than the
 * process environment. os_release_version pulls VERSION_ID out of os-release text. database_path
 * derives a per-identifier database location from XDG_CONFIG_HOME or HOME. clear_app_cache empties
 * an app's cache folder under XDG_DATA_HOME, and its fixture gives each run a private root that is
 * deleted before and after every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "commands/clear_app_cache.hpp"
#include "commands/debug_info.hpp"
#include "commands/os_release.hpp"
#include "test_env.hpp"

namespace fs = std::filesystem;

using testing_support::env_of;

namespace {

// Double-quoted, single-quoted and bare values all yield their contents, while a missing or empty
// VERSION_ID both fall back to "Unknown".
TEST(OsRelease, ReadsVersionIdOrUnknown) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", "12"},
      {"VERSION_ID=22.04\n", "22.04"},
      {"VERSION_ID='39'\n", "39"},
      {"NAME=Arch\nBUILD_ID=rolling\n", "Unknown"},
      {"VERSION_ID=\"\"\n", "Unknown"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(murvel::os_release_version(text), expected) << text;
}

TEST(DebugInfo, DatabasePathFollowsTheConfigFolder) {
  // XDG_CONFIG_HOME wins over HOME, and its trailing slash is not doubled, so "/cfg/" with
  // identifier "id" gives "/cfg/id/murvel.db".
  EXPECT_EQ(
      *murvel::database_path("id", env_of({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg/"}})),
      "/cfg/id/murvel.db");
  EXPECT_EQ(*murvel::database_path("id", env_of({{"HOME", "/home/u"}})),
            "/home/u/.config/id/murvel.db");
  // With neither variable set, the result is an error carrying a fixed message rather than a
  // guessed path.
  auto missing = murvel::database_path("id", env_of({}));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Unable to determine database path");
}

class ClearAppCache : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test processes from sharing or deleting each other's folder,
    // and remove_all clears anything an interrupted earlier run left behind.
    root_ = fs::temp_directory_path() / ("murvel-cache-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    env_ = env_of({{"HOME", root_.string()}, {"XDG_DATA_HOME", (root_ / "data").string()}});
  }
  void TearDown() override { fs::remove_all(root_); }
  // This is the folder clear_app_cache should target for identifier "app", derived from
  // XDG_DATA_HOME.
  fs::path cache() const { return root_ / "data" / "app" / "cache"; }

  fs::path root_;
  shell::GetEnv env_;
};

// Clearing a cache that was never created succeeds and does not create it.
TEST_F(ClearAppCache, AbsentFolderStaysAbsent) {
  ASSERT_TRUE(murvel::clear_app_cache("app", env_));
  EXPECT_FALSE(fs::exists(cache()));
}

// keep.db sits beside the cache folder rather than in it, proving that clearing stops at the
// cache's own contents.
TEST_F(ClearAppCache, EmptiesFilesAndSubfoldersButKeepsTheFolder) {
  fs::create_directories(cache() / "nested");
  std::ofstream(cache() / "a.bin") << "x";
  std::ofstream(cache() / "nested" / "b.bin") << "y";
  std::ofstream(root_ / "data" / "app" / "keep.db") << "z";
  ASSERT_TRUE(murvel::clear_app_cache("app", env_));
  EXPECT_TRUE(fs::is_directory(cache()));
  EXPECT_TRUE(fs::is_empty(cache()));
  EXPECT_TRUE(fs::exists(root_ / "data" / "app" / "keep.db"));
}

TEST_F(ClearAppCache, ReportsAMissingHome) {
  auto result = murvel::clear_app_cache("app", env_of({}));
  ASSERT_FALSE(result);
  // With no HOME, the data folder cannot be derived; rfind at position 0 returning 0 checks that
  // the message starts with the prefix.
  EXPECT_EQ(result.error().rfind("Failed to get app data directory: ", 0), 0u);
}

}  // namespace
