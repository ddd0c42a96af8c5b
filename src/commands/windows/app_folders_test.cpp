#include <windows.h>
//
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>

#include "shell/app_folders.hpp"

namespace fs = std::filesystem;

namespace {

// Moves the roaming application data to a folder whose name is outside any ANSI code page
// for the test, and back afterwards.
class RoamingFolderMoved {
 public:
  explicit RoamingFolderMoved(const fs::path& to) {
    PWSTR old = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &old)) && old)
      original_ = old;
    CoTaskMemFree(old);
    fs::create_directories(to);
    moved_ = SUCCEEDED(SHSetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, to.c_str()));
  }
  ~RoamingFolderMoved() {
    if (moved_ && !original_.empty())
      SHSetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, original_.c_str());
  }
  bool moved() const { return moved_; }

 private:
  std::wstring original_;
  bool moved_ = false;
};

TEST(AppFolders, AProfilePathOutsideTheCodePageComesThroughWhole) {
  auto base = fs::temp_directory_path() / L"Zo\u00eb \u00c5lund \u6771\u4eac \u2603";
  auto roaming = base / L"AppData" / L"Roaming";
  {
    RoamingFolderMoved moved(roaming);
    ASSERT_TRUE(moved.moved());
    auto folders = shell::resolve_app_folders("com.example.test");
    ASSERT_TRUE(folders) << folders.error();
    EXPECT_EQ(folders->config.wstring(), (roaming / L"com.example.test").wstring());
    EXPECT_EQ(folders->data, folders->config);
    ASSERT_TRUE(folders->documents && folders->desktop && folders->downloads);

    // The database and recordings go there: a file written through the path reads back.
    fs::create_directories(folders->data / "local_recordings");
    auto file = folders->data / "local_recordings" / L"m\u00f6te.wav";
    std::ofstream(file, std::ios::binary) << "RIFF";
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RIFF");
  }
  fs::remove_all(base);
}

}  // namespace
