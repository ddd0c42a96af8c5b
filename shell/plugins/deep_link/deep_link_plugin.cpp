/*
 * At start-up, finds whether the process was launched with a link in one of the configured
 * schemes, and keeps it for get_current. initialize fills both lists; invoke only reads them,
 * under the mutex.
 */
#include "deep_link_plugin.hpp"

#include <cstdio>

#include "../../linux/process_args.hpp"
#include "../../log_text.hpp"
#include "../../redact.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

std::vector<std::string> DeepLinkPlugin::links_in(const std::vector<std::string>& args,
                                                  const std::vector<std::string>& schemes) {
  if (args.size() < 2) return {};
  for (const auto& scheme : schemes) {
    if (args[1].rfind(scheme + ":", 0) == 0) return {args[1]};
  }
  return {};
}

Result<void> DeepLinkPlugin::initialize(const std::shared_ptr<AppHandle>&,
                                        const nlohmann::json& config) {
  // Without desktop.schemes the list stays empty and nothing can match. A non-string entry fails
  // initialisation.
  if (config.is_object() && config.contains("desktop") && config["desktop"].contains("schemes")) {
    for (const auto& scheme : config["desktop"]["schemes"]) {
      if (!scheme.is_string()) return make_error("deep-link schemes must be strings");
      schemes_.push_back(scheme.get<std::string>());
    }
  }
  current_ = links_in(linux_process::own_arguments(), schemes_);
  for (const auto& link : current_)
    std::printf("Started with deep link: %s\n", log_safe(redact_url(link)).c_str());
  return {};
}

void DeepLinkPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command == "get_current") {
    std::lock_guard lock(mutex_);
    return current_.empty() ? call->resolve(nullptr) : call->resolve(current_);
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
