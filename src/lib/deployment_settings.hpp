#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl/placeholders.hpp"
#include "shell/result.hpp"

namespace murvel {

// The values that differ between deployments: where updates, the backend and the live
// speech-to-text stream live. The "deployment" section of config/app.json gives the
// defaults; the environment may override them, which is how tests point the build at
// local fakes.
struct DeploymentSettings {
  std::string update_endpoint;              // MURVEL_UPDATE_ENDPOINT
  std::string update_pubkey;                // MURVEL_UPDATE_PUBKEY
  std::string api_base_url;                 // MURVEL_API_BASE_URL
  std::string api_origin;                   // scheme, host and port of api_base_url
  std::string cloud_domain;                 // MURVEL_CLOUD_DOMAIN
  std::string object_storage_domain;        // MURVEL_OBJECT_STORAGE_DOMAIN
  std::vector<std::string> tunnel_domains;  // MURVEL_TUNNEL_DOMAINS, comma-separated
  std::string speech_to_text_url;           // MURVEL_SPEECH_TO_TEXT_URL: the live stream
  std::string speech_to_text_origin;        // scheme, host and port of speech_to_text_url
  std::string analytics_url;                // MURVEL_ANALYTICS_URL: where usage events go
  std::string analytics_origin;             // scheme, host and port of analytics_url
};

// Answers a variable's value, or none when unset. Tests pass their own table.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment; an empty variable counts as unset.
EnvLookup process_environment();

// Reads the "deployment" section of config/app.json and applies the overrides.
shell::Result<DeploymentSettings> resolve_deployment_settings(const nlohmann::json& app,
                                                              const EnvLookup& env);

// The settings as the configuration documents name them: "deployment.<name>" (names as
// in the "deployment" section, plus "apiOrigin") and "deployment.tunnelDomains[<index>]".
shell::acl::Placeholders deployment_placeholders(const DeploymentSettings& settings);

}  // namespace murvel
