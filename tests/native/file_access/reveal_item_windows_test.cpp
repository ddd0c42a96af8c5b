/*
 * Checks reveal_item_in_folder and file_uri with Windows paths. An existing file is revealed,
 * falling back only to its folder, a missing one is refused, and URIs keep the drive letter and
 * escape the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/plugins/opener/reveal_item.hpp"

namespace {

namespace fs = std::filesystem;

TEST(RevealItemWindows, RevealsAnExistingFileAndRefusesAMissingOne) {
  // The blank in the folder name makes the expected folder URI go through escaping.
  const fs::path folder = fs::temp_directory_path() / "murvel reveal test";
  fs::create_directories(folder);
  const fs::path item = folder / "export.zip";
  std::ofstream(item) << "zip";
  std::vector<std::string> opened;
  const auto open_folder = [&](const std::string& uri) -> shell::Result<void> {
    opened.push_back(uri);
    return {};
  };

  // Explorer selects it; where the shell cannot (Wine has no Explorer window to select in),
  // its folder is opened instead, never anything else.
  auto shown = shell::plugins::reveal_item_in_folder(item, open_folder);
  ASSERT_TRUE(shown) << shown.error();
  // opened stays empty when the shell selects the item; any fallback URI must be the folder's.
  for (const auto& uri : opened) EXPECT_EQ(uri, shell::plugins::file_uri(folder));

  opened.clear();
  auto missing = shell::plugins::reveal_item_in_folder(folder / "gone.zip", open_folder);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Item does not exist: " + (folder / "gone.zip").string());
  EXPECT_TRUE(opened.empty());
  fs::remove_all(folder);
}

TEST(RevealItemWindows, FileUrisCarryTheDriveAndEscapeTheRest) {
  // A drive path gets a third slash before the drive, and a blank and '#' become %20 and %23.
  EXPECT_EQ(shell::plugins::file_uri("C:/Users/ann/Q3 #2.zip"),
            "file:///C:/Users/ann/Q3%20%232.zip");
  EXPECT_EQ(shell::plugins::file_uri("/home/ann/a b.zip"), "file:///home/ann/a%20b.zip");
}

}  // namespace
