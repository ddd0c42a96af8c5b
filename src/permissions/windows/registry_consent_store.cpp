/*
 * Writes the microphone consent entry to the registry. record takes the executable path and the
 * time from the injected functions, lets microphone_consent_entry build the key and values,
 * creates or opens that key under HKEY_CURRENT_USER and writes the values in order. A missing
 * path, an entry that cannot be built or a key that cannot be opened ends the call without writing
 * anything.
 */
#include "registry_consent_store.hpp"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <variant>

#include "running_executable.hpp"

namespace murvel::permissions {
namespace {

struct KeyClose {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyClose>;

std::wstring wide(const std::u16string& text) {
  // Copies code unit by code unit; wchar_t is 16 bits on Windows, so the UTF-16 text is unchanged.
  return std::wstring(text.begin(), text.end());
}

// Results are ignored: a value that cannot be written changes no answer.
void write(HKEY key, const RegistryValue& value) {
  auto name = wide(value.name);
  if (const auto* time = std::get_if<std::uint64_t>(&value.data)) {
    // Eight bytes in the machine's byte order.
    RegSetValueExW(key, name.c_str(), 0, REG_QWORD, reinterpret_cast<const BYTE*>(time),
                   sizeof(*time));
    return;
  }
  auto text = wide(std::get<std::u16string>(value.data));
  // With its terminating NUL: characters x 2 + 2 bytes.
  RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

std::uint64_t precise_filetime_now() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

RegistryConsentStore::RegistryConsentStore()
    : RegistryConsentStore(std::u16string(kMicrophoneConsentKey), running_executable_path,
                           precise_filetime_now) {}

RegistryConsentStore::RegistryConsentStore(std::u16string key_base, ExecutablePath executable,
                                           Clock now)
    : key_base_(std::move(key_base)), executable_(std::move(executable)), now_(std::move(now)) {}

void RegistryConsentStore::record(std::optional<PermissionState> state) {
  auto executable = executable_();
  if (!executable) return;
  auto entry = microphone_consent_entry(
      key_base_, std::u16string(executable->begin(), executable->end()), now_(), state);
  if (!entry) return;

  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(entry->key).c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  Key key(opened);
  // The key is closed when key goes out of scope, after the last value.
  for (const auto& value : entry->values) write(key.get(), value);
}

}  // namespace murvel::permissions
