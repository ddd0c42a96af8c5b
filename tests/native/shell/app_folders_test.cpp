/*
 * Checks how shell::resolve_app_folders derives an app's folders from an environment map built by
 * env_of. XDG variables win only when they hold absolute paths, HOME supplies the fallbacks, and
 * an environment without HOME gives no result. User folders such as desktop and documents come
 * from user-dirs.dirs under the config folder, with $HOME expanded; a name the file leaves out
 * falls back to its plain HOME subfolder.
 */
#include "shell/app_folders.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "test_env.hpp"

namespace fs = std::filesystem;

using testing_support::env_of;

namespace {

TEST(AppFolders, FollowXdgVariablesWithHomeFallbacks) {
  auto folders = shell::resolve_app_folders(
      "id",
      env_of({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "relative"}}));
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->data, "/data/id");
  EXPECT_EQ(folders->config, "/home/u/.config/id");  // a relative XDG path is ignored
  EXPECT_EQ(folders->cache, "/home/u/.cache/id");
  EXPECT_EQ(folders->desktop, fs::path("/home/u/Desktop"));
  EXPECT_FALSE(shell::resolve_app_folders("id", env_of({})));
}

TEST(AppFolders, ReadUserDirsFromTheConfigFile) {
  // The pid keeps concurrent runs of the suite apart, and the folder is removed at the end.
  auto root = fs::temp_directory_path() / ("folders-test-" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg");
  std::ofstream(root / "cfg" / "user-dirs.dirs")
      << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  auto folders = shell::resolve_app_folders(
      "id", env_of({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", (root / "cfg").string()}}));
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->desktop, fs::path("/home/u/Schreibtisch"));
  EXPECT_EQ(folders->documents, fs::path("/srv/docs"));
  EXPECT_EQ(folders->downloads, fs::path("/home/u/Downloads"));
  fs::remove_all(root);
}

}  // namespace
