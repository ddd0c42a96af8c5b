/*
 * Checks that shell::resolve_app_folders copes with a roaming folder whose path fits no ANSI code
 * page. RoamingFolderMoved points the current user's AppData shell-folder registry value at a
 * temporary folder, and on destruction writes back the old value or deletes it. Inside that scope
 * the test checks that config and data resolve beneath the new folder, that the known folders
 * resolve, and that a file with a non-ASCII name round-trips, then removes the temporary tree.
 */
#include <windows.h>
//
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "shell/app_folders.hpp"

namespace fs = std::filesystem;

namespace {

// Moves the roaming application data, as a folder redirection does, to a folder whose name
// is outside any ANSI code page for the test, and back afterwards.
class RoamingFolderMoved {
 public:
  explicit RoamingFolderMoved(const fs::path& to) {
    fs::create_directories(to);
    // When the key cannot be opened, key_ stays null and moved_ false, so the test stops at its
    // assertion and the destructor touches nothing.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      &key_) != ERROR_SUCCESS)
      return;
    wchar_t old[MAX_PATH * 2] = {};
    DWORD size = sizeof old;
    DWORD type = 0;
    if (RegQueryValueExW(key_, L"AppData", nullptr, &type, reinterpret_cast<BYTE*>(old), &size) ==
        ERROR_SUCCESS) {
      // The old text and its type are kept so the destructor restores them exactly; without a
      // prior value it deletes the one written here.
      original_ = std::wstring(old);
      original_type_ = type;
    }
    const std::wstring value = to.wstring();
    // The size is in bytes and counts the terminating NUL.
    moved_ = RegSetValueExW(
                 key_, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  ~RoamingFolderMoved() {
    if (!key_) return;
    if (original_)
      RegSetValueExW(key_, L"AppData", 0, original_type_,
                     reinterpret_cast<const BYTE*>(original_->c_str()),
                     static_cast<DWORD>((original_->size() + 1) * sizeof(wchar_t)));
    else
      RegDeleteValueW(key_, L"AppData");
    RegCloseKey(key_);
  }
  bool moved() const { return moved_; }

 private:
  static constexpr const wchar_t* kShellFolders =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  HKEY key_ = nullptr;
  std::optional<std::wstring> original_;
  DWORD original_type_ = REG_EXPAND_SZ;
  bool moved_ = false;
};

TEST(AppFolders, AProfilePathOutsideTheCodePageComesThroughWhole) {
  auto base = fs::temp_directory_path() / L"Zo\u00eb \u00c5lund \u6771\u4eac \u2603";
  auto roaming = base / L"AppData" / L"Roaming";
  {
    // The inner scope ends first, so the registry is restored before the folder is removed.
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
    // The temporary stream closes at the end of this statement, so the read below sees the bytes.
    std::ofstream(file, std::ios::binary) << "RIFF";
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RIFF");
  }
  fs::remove_all(base);
}

}  // namespace
