#include "running_executable.hpp"

#include <windows.h>

#include <vector>

namespace murvel::permissions {

std::optional<std::wstring> running_executable_path() {
  // The path may be longer than MAX_PATH; grow until it fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  while (buffer.size() <= 65536) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
  return std::nullopt;
}

}  // namespace murvel::permissions
