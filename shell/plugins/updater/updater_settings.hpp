#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shell/result.hpp"

namespace shell::updater {

// The plugin's configuration, {"endpoints": [...], "pubkey": "..."}, as config/app.json
// gives it once the deployment settings are filled in.
struct UpdaterSettings {
  // Manifest URLs, tried in order; "{{target}}" and "{{arch}}" still in them.
  std::vector<std::string> endpoints;
  // The base64 minisign public-key file. Checked when an update is looked for, not at
  // start: a bad key must not keep the application from starting.
  std::string pubkey;
};

Result<UpdaterSettings> parse_updater_settings(const nlohmann::json& config);

// The operating system and processor this program was built for, as manifests name them.
std::string_view build_target();
std::string_view build_arch();

// "{{target}}" and "{{arch}}" replaced, wherever they occur.
std::string fill_endpoint(std::string_view endpoint, std::string_view target,
                          std::string_view arch);

}  // namespace shell::updater
