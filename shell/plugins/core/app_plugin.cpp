/*
 * Answers four read-only identity commands: three come from the app's config and one from the
 * shell's version constant. Any other command is rejected.
 */
#include "app_plugin.hpp"

#include "../../app_handle.hpp"
#include "../../context.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

void AppPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  const auto& config = call->app()->config();
  if (command == "version") return call->resolve(config.version);
  if (command == "name") return call->resolve(config.product_name);
  if (command == "identifier") return call->resolve(config.identifier);
  if (command == "shell_version") return call->resolve(kShellVersion);
  reject_unknown(call);
}

}  // namespace shell::plugins
