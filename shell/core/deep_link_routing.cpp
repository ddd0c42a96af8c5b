/*
 * Decides where a navigation out of the app goes: the address is checked against the deep-link
 * plugin's configured schemes first, then against external links, and anything matching neither is
 * blocked.
 */
#include "deep_link_routing.hpp"

#include "../plugins/opener/external_link.hpp"

namespace shell::core {

bool is_own_deep_link(const AppConfig& config, std::string_view address) {
  auto settings = config.plugins.find("deep-link");
  // Missing or wrongly typed settings at any level mean the app has no deep links.
  if (settings == config.plugins.end() || !settings->second.is_object()) return false;
  auto desktop = settings->second.find("desktop");
  if (desktop == settings->second.end() || !desktop->is_object()) return false;
  auto schemes = desktop->find("schemes");
  if (schemes == desktop->end() || !schemes->is_array()) return false;
  for (const auto& scheme : *schemes) {
    if (scheme.is_string() && address.starts_with(scheme.get<std::string>() + "://")) return true;
  }
  return false;
}

NavigationRoute route_navigation(const AppConfig& config, std::string_view address) {
  if (is_own_deep_link(config, address)) return NavigationRoute::DeepLink;
  if (is_external_link(address)) return NavigationRoute::Outside;
  return NavigationRoute::Blocked;
}

}  // namespace shell::core
