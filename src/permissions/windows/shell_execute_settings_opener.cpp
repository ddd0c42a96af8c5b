#include "shell_execute_settings_opener.hpp"

// clang-format off
#include <windows.h>  // first: the other Win32 headers need its types
#include <shellapi.h>
// clang-format on

#include "platform/windows/com.hpp"

namespace murvel::permissions {

using namespace murvel::win;

std::wstring ms_settings_uri(SettingsPage page) {
  switch (page) {
    case SettingsPage::Microphone:
      return L"ms-settings:privacy-microphone";
    case SettingsPage::ScreenCapture:
      return L"ms-settings:privacy-graphicscaptureprogrammatic";
    case SettingsPage::Privacy:
      return L"ms-settings:privacy";
    case SettingsPage::StartupApps:
      return L"ms-settings:startupapps";
    case SettingsPage::Home:
      return L"ms-settings:";
  }
  return L"ms-settings:";
}

std::optional<std::int64_t> ShellExecuteSettingsOpener::open(SettingsPage page) {
  // ShellExecuteW may hand the address to a COM handler, which wants a single-threaded
  // apartment on the calling thread.
  ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  auto uri = ms_settings_uri(page);
  auto code = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", uri.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (code > 32) return std::nullopt;
  return static_cast<std::int64_t>(code);
}

}  // namespace murvel::permissions
