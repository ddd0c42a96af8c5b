#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "permissions/mod/consent_entry.hpp"
#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// Writes the microphone consent entry of the running executable under HKEY_CURRENT_USER,
// so that Windows lists the app among the desktop programs that used the microphone.
class RegistryConsentStore final : public ConsentStore {
 public:
  using ExecutablePath = std::function<std::optional<std::wstring>()>;
  using Clock = std::function<std::uint64_t()>;  // a FILETIME count

  RegistryConsentStore();
  // Tests write under a key of their own, for an executable and a time of their choice.
  RegistryConsentStore(std::u16string key_base, ExecutablePath executable, Clock now);

  void record(std::optional<PermissionState> state) override;

 private:
  std::u16string key_base_;
  ExecutablePath executable_;
  Clock now_;
};

// The precise system time as a FILETIME count.
std::uint64_t precise_filetime_now();

}  // namespace murvel::permissions
