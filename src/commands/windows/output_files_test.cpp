/*
 * Tests output paths and replacing files against the real user folders of the Windows prefix. The
 * fixture resolves the known folders, makes a folder under Documents named after the process ID,
 * and removes it afterwards. One test checks which paths validate_output_path accepts and the form
 * it gives back. The other checks that a ReplacingFile changes its target only on commit.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>

#include "commands/known_folders.hpp"
#include "commands/output_path.hpp"
#include "commands/replacing_file.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The user folders of the Windows prefix the tests run in, found the way the app does.
class OutputFilesTest : public ::testing::Test {
 protected:
  murvel::KnownFolders folders = murvel::resolve_known_folders();
  fs::path folder;

  void SetUp() override {
    ASSERT_TRUE(folders.desktop && folders.documents && folders.home);
    folder = *folders.documents / ("murvel-output-test-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(OutputFilesTest, PathsAreJudgedAndAnsweredInTheirFinalForm) {
  murvel::OutputPathRules rules{folders, {}};
  auto inside = murvel::validate_output_path(murvel::path_text(folder / "export.zip"), rules);
  ASSERT_TRUE(inside) << inside.error();
  // An accepted path comes back in extended-length form, starting with \\?\.
  EXPECT_EQ(inside->wstring().rfind(L"\\\\?\\", 0), 0u) << inside->string();
  EXPECT_EQ(inside->filename(), "export.zip");

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\windows\\x.zip",
       "Output path must be inside Desktop, Documents, or your home directory."},
      {"C:\\", "Output path must be inside Desktop, Documents, or your home directory."},
      {murvel::path_text(folder / "missing" / "x.zip"), "Parent directory does not exist."},
      {(murvel::path_text(*folders.home) + "2\\x.zip"), "Parent directory does not exist."},
  };
  for (const auto& [path, expected] : cases) {
    auto checked = murvel::validate_output_path(path, rules);
    EXPECT_EQ(checked ? "ok" : checked.error(), expected) << path;
  }
  // Once the folder named like home plus "2" exists, the error becomes the outside-folders one. A
  // path that only shares the home folder's text as a prefix is not inside it.
  fs::create_directories(murvel::path_text(*folders.home) + "2");
  auto neighbour =
      murvel::validate_output_path(murvel::path_text(*folders.home) + "2\\x.zip", rules);
  fs::remove_all(murvel::path_text(*folders.home) + "2");
  EXPECT_EQ(neighbour ? "ok" : neighbour.error(),
            "Output path must be inside Desktop, Documents, or your home directory.");
}

TEST_F(OutputFilesTest, AReplacingFileLandsWholeOrNotAtAll) {
  auto target = folder / "audio.m4a";
  std::ofstream(target, std::ios::binary) << "old";
  {
    // This file is dropped without a commit, so the target must keep "old".
    auto abandoned = murvel::ReplacingFile::create(target);
    ASSERT_TRUE(abandoned) << abandoned.error();
    ASSERT_TRUE(abandoned->write("half", 4));
  }
  EXPECT_EQ(read_file(target), "old");
  auto file = murvel::ReplacingFile::create(target);
  ASSERT_TRUE(file) << file.error();
  ASSERT_TRUE(file->write("new bytes", 9));
  // Seeking back and overwriting one byte gives "New bytes", the same patching ZipWriter does
  // through seek_stream.
  ASSERT_TRUE(file->seek(0));
  ASSERT_TRUE(file->write("N", 1));
  ASSERT_TRUE(file->commit());
  EXPECT_EQ(read_file(target), "New bytes");
  // Only the target remains in the folder, so neither temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
