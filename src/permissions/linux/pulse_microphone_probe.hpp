#pragma once

#include <string>

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// Opens a record stream on the sound server's default source, corked so that no audio
// is ever read. No server, no default source, or a default source that is only the
// monitor of an output: "No input device available: ...". A server that refuses the
// stream for lack of access: denied.
class PulseMicrophoneProbe final : public MicrophoneProbe {
 public:
  explicit PulseMicrophoneProbe(std::string client_name) : client_name_(std::move(client_name)) {}
  shell::Result<PermissionState> probe() override;

 private:
  std::string client_name_;
};

}  // namespace murvel::permissions
