/*
 * Reads the updater's settings from configuration and builds endpoint URLs for the platform this
 * program was compiled for. The settings need a non-empty array of endpoint strings and a string
 * pubkey. build_target and build_arch are fixed at compile time, and fill_endpoint puts their
 * values into an endpoint's placeholders.
 */
#include "updater_settings.hpp"

namespace shell::updater {

Result<UpdaterSettings> parse_updater_settings(const nlohmann::json& config) {
  if (!config.is_object()) return make_error("the updater has no configuration");
  UpdaterSettings settings;
  auto endpoints = config.find("endpoints");
  if (endpoints == config.end() || !endpoints->is_array() || endpoints->empty())
    return make_error("the updater's endpoints must be a list of URLs");
  for (const auto& endpoint : *endpoints) {
    // A single non-string entry refuses the whole list rather than being skipped.
    if (!endpoint.is_string()) return make_error("the updater's endpoints must be a list of URLs");
    settings.endpoints.push_back(endpoint.get<std::string>());
  }
  auto pubkey = config.find("pubkey");
  if (pubkey == config.end() || !pubkey->is_string())
    return make_error("the updater's pubkey must be a text");
  settings.pubkey = pubkey->get<std::string>();
  return settings;
}

std::string_view build_target() {
#if defined(_WIN32)
  return "windows";
#elif defined(__linux__)
  return "linux";
#else
#error "no update target for this operating system"
#endif
}

std::string_view build_arch() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "aarch64";
#else
#error "no update architecture for this processor"
#endif
}

std::string fill_endpoint(std::string_view endpoint, std::string_view target,
                          std::string_view arch) {
  constexpr std::string_view kTarget = "{{target}}";
  constexpr std::string_view kArch = "{{arch}}";
  std::string url;
  while (!endpoint.empty()) {
    if (endpoint.starts_with(kTarget)) {
      url += target;
      endpoint.remove_prefix(kTarget.size());
    } else if (endpoint.starts_with(kArch)) {
      url += arch;
      endpoint.remove_prefix(kArch.size());
    } else {
      url += endpoint.front();
      endpoint.remove_prefix(1);
    }
  }
  return url;
}

}  // namespace shell::updater
