#pragma once

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// Initialises (never starts) a shared-mode audio client on the default capture endpoint:
// success is granted, E_ACCESSDENIED denied (microphone access switched off in the
// privacy settings), anything else a failure text.
class WasapiMicrophoneProbe final : public MicrophoneProbe {
 public:
  shell::Result<PermissionState> probe() override;
};

}  // namespace murvel::permissions
