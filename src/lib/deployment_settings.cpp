/*
 * Resolves the per-deployment URLs, key and host names from the "deployment" section of
 * config/app.json, with a non-empty environment variable taking precedence over each member.
 * resolve_deployment_settings reads every value first, then validates them and derives the origins
 * of the API, speech-to-text and analytics URLs. Any ConfigError from the JSON reader or the
 * checks becomes an error Result. deployment_placeholders then exposes the resolved values under
 * the names the configuration documents use.
 */
#include "deployment_settings.hpp"

#include <algorithm>
#include <cstdlib>

#include "shell/acl/json_reader.hpp"
#include "shell/acl/url.hpp"

namespace murvel {

using shell::make_error;
using shell::Result;
using shell::acl::ConfigError;
using shell::acl::JsonAt;

namespace {

constexpr std::string_view kDocument = "config/app.json";

// The environment wins only when it holds a non-empty value; otherwise the member's string is
// used.
std::string setting(const JsonAt& deployment, std::string_view key, const EnvLookup& env,
                    std::string_view variable) {
  if (auto value = env(variable); value && !value->empty()) return *value;
  return deployment.member(key).string();
}

// Splits on commas and keeps empty items: "a,,b" gives "a", "", "b", and "" gives one empty item.
// The loop runs while start <= size so the text after the last comma is kept, which means "a,"
// gives "a" and "".
std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find(',', start), text.size());
    items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The updater fills "{{target}}" and "{{arch}}" in per platform; they are no URL syntax.
std::string without_updater_markers(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    if (text.starts_with("{{target}}") || text.starts_with("{{arch}}")) {
      text.remove_prefix(text.find("}}") + 2);
      out += 'x';
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

// Update manifests and API calls carry tokens and installers: only http(s) URLs qualify.
// Answers the URL's origin.
std::string require_web_url(const std::string& text, std::string_view what) {
  auto url = shell::acl::parse_url(without_updater_markers(text));
  if (!url || (url->scheme != "https" && url->scheme != "http"))
    throw ConfigError(std::string(what) + " is not an http(s) URL: " + text);
  std::string origin = url->scheme;
  origin.append("://").append(url->host);
  if (url->port) origin.append(":").append(std::to_string(*url->port));
  return origin;
}

// The live stream carries the user's audio and a key: wss, or ws to this computer only.
std::string require_socket_url(const std::string& text, std::string_view what) {
  auto url = shell::acl::parse_url(text);
  // ws is accepted only for a loopback host, and the URL must have an authority part.
  bool ok =
      url && url->has_authority &&
      (url->scheme == "wss" || (url->scheme == "ws" && shell::acl::is_loopback_host(url->host)));
  if (!ok) throw ConfigError(std::string(what) + " is not a wss URL: " + text);
  std::string origin = url->scheme;
  origin.append("://").append(url->host);
  if (url->port) origin.append(":").append(std::to_string(*url->port));
  return origin;
}

void require_host_name(const std::string& text, std::string_view what) {
  // A host is pasted into scope patterns: a "*" or "/" here would widen them.
  if (!shell::acl::is_host_name(text))
    throw ConfigError(std::string(what) + " is not a host name: " + text);
}

}  // namespace

// The returned lookup calls getenv on each use and maps an unset or empty variable to none.
EnvLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value || !*value) return std::nullopt;
    return std::string(value);
  };
}

Result<DeploymentSettings> resolve_deployment_settings(const nlohmann::json& app,
                                                       const EnvLookup& env) {
  try {
    JsonAt deployment = JsonAt(kDocument, app).member("deployment");
    deployment.only_members({"updateEndpoint", "updatePubkey", "apiBaseUrl", "cloudDomain",
                             "objectStorageDomain", "tunnelDomains", "speechToTextUrl",
                             "analyticsUrl"});
    DeploymentSettings settings;
    settings.update_endpoint = setting(deployment, "updateEndpoint", env, "MURVEL_UPDATE_ENDPOINT");
    settings.update_pubkey = setting(deployment, "updatePubkey", env, "MURVEL_UPDATE_PUBKEY");
    settings.api_base_url = setting(deployment, "apiBaseUrl", env, "MURVEL_API_BASE_URL");
    settings.cloud_domain = setting(deployment, "cloudDomain", env, "MURVEL_CLOUD_DOMAIN");
    settings.object_storage_domain =
        setting(deployment, "objectStorageDomain", env, "MURVEL_OBJECT_STORAGE_DOMAIN");
    settings.speech_to_text_url =
        setting(deployment, "speechToTextUrl", env, "MURVEL_SPEECH_TO_TEXT_URL");
    settings.analytics_url = setting(deployment, "analyticsUrl", env, "MURVEL_ANALYTICS_URL");
    // A list from the environment replaces the JSON array whole instead of adding to it.
    if (auto value = env("MURVEL_TUNNEL_DOMAINS"); value && !value->empty()) {
      settings.tunnel_domains = split_list(*value);
    } else {
      JsonAt list = deployment.member("tunnelDomains");
      for (std::size_t i = 0; i < list.array().size(); ++i)
        settings.tunnel_domains.push_back(list.element(i).string());
    }

    // Validation runs after resolution, so overrides are checked exactly like the defaults. The
    // update endpoint's origin is discarded, and only its form is checked.
    require_web_url(settings.update_endpoint, "the update endpoint");
    settings.api_origin = require_web_url(settings.api_base_url, "the API base URL");
    settings.speech_to_text_origin =
        require_socket_url(settings.speech_to_text_url, "the speech-to-text URL");
    settings.analytics_origin = require_web_url(settings.analytics_url, "the analytics URL");
    if (settings.update_pubkey.empty()) throw ConfigError("the update public key is empty");
    require_host_name(settings.cloud_domain, "the cloud domain");
    require_host_name(settings.object_storage_domain, "the object-storage domain");
    // Every tunnel domain goes through the host-name check, including an empty item from a stray
    // comma.
    for (const auto& domain : settings.tunnel_domains) require_host_name(domain, "a tunnel domain");
    return settings;
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

// Tunnel domains are keyed by index, so two domains give "deployment.tunnelDomains[0]" and "[1]".
// The speech-to-text and analytics values are not among the placeholders.
shell::acl::Placeholders deployment_placeholders(const DeploymentSettings& settings) {
  shell::acl::Placeholders values = {
      {"deployment.updateEndpoint", settings.update_endpoint},
      {"deployment.updatePubkey", settings.update_pubkey},
      {"deployment.apiBaseUrl", settings.api_base_url},
      {"deployment.apiOrigin", settings.api_origin},
      {"deployment.cloudDomain", settings.cloud_domain},
      {"deployment.objectStorageDomain", settings.object_storage_domain},
  };
  for (std::size_t i = 0; i < settings.tunnel_domains.size(); ++i)
    values["deployment.tunnelDomains[" + std::to_string(i) + "]"] = settings.tunnel_domains[i];
  return values;
}

}  // namespace murvel
