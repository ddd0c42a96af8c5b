/*
 * Implements start at login with a per-user Run value named value_name_ holding the quoted
 * executable path, plus the approval value the settings page keeps under approved_key_. is_enabled
 * needs the Run value present and the approval not switched off. enable writes the Run value, then
 * switches the approval on only if it was off; disable deletes the Run value and leaves the
 * approval alone.
 */
#include "run_key_start_at_login.hpp"

#include <windows.h>

#include <array>
#include <vector>

#include "platform/windows/win32_text.hpp"

namespace murvel::permissions {

using namespace murvel::win;
namespace {

// The settings page stores 12 bytes per entry; an odd first byte means switched off.
constexpr std::array<BYTE, 12> kApprovedOn = {0x02};

// Asks for the size first, then reads; the second size may be smaller, hence the resize. Any
// failure, a missing value included, gives none.
std::optional<std::vector<BYTE>> approval(const std::wstring& key, const std::wstring& name) {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_BINARY, nullptr,
                   nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<BYTE> data(size);
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_BINARY, nullptr,
                   data.data(), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  data.resize(size);
  return data;
}

bool switched_off(const std::optional<std::vector<BYTE>>& approved) {
  // A first byte of 0x03 is off and 0x02 is on; a missing or empty value counts as on.
  return approved && !approved->empty() && ((*approved)[0] & 1) != 0;
}

}  // namespace

RunKeyStartAtLogin::RunKeyStartAtLogin(std::wstring value_name,
                                       std::optional<std::wstring> executable, std::wstring run_key,
                                       std::wstring approved_key)
    : value_name_(std::move(value_name)),
      executable_(std::move(executable)),
      run_key_(std::move(run_key)),
      approved_key_(std::move(approved_key)) {}

shell::Result<bool> RunKeyStartAtLogin::is_enabled() {
  // Null buffers: only presence and a string type are checked, and RRF_NOEXPAND lets REG_EXPAND_SZ
  // pass unexpanded.
  LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, run_key_.c_str(), value_name_.c_str(),
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, nullptr);
  // A missing value is a plain no, not an error.
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (status != ERROR_SUCCESS) return shell::make_error(describe_win32_error(status));
  return !switched_off(approval(approved_key_, value_name_));
}

shell::Result<void> RunKeyStartAtLogin::enable() {
  if (!executable_) return shell::make_error("The path of the running executable is unknown");
  // Quoted so that a path with spaces, such as C:\Program Files\..., reads as one program.
  auto command = L"\"" + *executable_ + L"\"";
  LSTATUS status =
      RegSetKeyValueW(HKEY_CURRENT_USER, run_key_.c_str(), value_name_.c_str(), REG_SZ,
                      command.c_str(), static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) return shell::make_error(describe_win32_error(status));
  if (switched_off(approval(approved_key_, value_name_))) {
    status =
        RegSetKeyValueW(HKEY_CURRENT_USER, approved_key_.c_str(), value_name_.c_str(), REG_BINARY,
                        kApprovedOn.data(), static_cast<DWORD>(kApprovedOn.size()));
    if (status != ERROR_SUCCESS) return shell::make_error(describe_win32_error(status));
  }
  return {};
}

shell::Result<void> RunKeyStartAtLogin::disable() {
  // A value already gone counts as success, so disabling twice does not fail.
  LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key_.c_str(), value_name_.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
    return shell::make_error(describe_win32_error(status));
  return {};
}

}  // namespace murvel::permissions
