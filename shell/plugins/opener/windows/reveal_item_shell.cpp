/*
 * Reveals a file on Windows with the shell's select-in-folder call, and opens its parent folder
 * through open_folder when that fails.
 */
#include <windows.h>

#include "../reveal_item.hpp"
//
#include <objbase.h>
#include <shlobj.h>

#include <system_error>

namespace shell::plugins {
namespace {

// Explorer's own way to open a folder with one item selected.
bool open_folder_and_select(const std::filesystem::path& item) {
  // COM is uninitialised only when this call succeeded, so a thread already set up in another
  // apartment mode is left as it was.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  PIDLIST_ABSOLUTE list = nullptr;
  bool shown = false;
  if (SUCCEEDED(SHParseDisplayName(item.wstring().c_str(), nullptr, &list, 0, nullptr))) {
    shown = SUCCEEDED(SHOpenFolderAndSelectItems(list, 0, nullptr, 0));
    // The ID list is freed whether or not the folder opened.
    CoTaskMemFree(list);
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return shown;
}

}  // namespace

Result<void> reveal_item_in_folder(const std::filesystem::path& item,
                                   const OpenFolder& open_folder) {
  std::error_code error;
  if (!std::filesystem::exists(item, error)) {
    return make_error("Item does not exist: " + item.string());
  }
  if (open_folder_and_select(item)) return {};
  return open_folder(file_uri(item.parent_path()));
}

}  // namespace shell::plugins
