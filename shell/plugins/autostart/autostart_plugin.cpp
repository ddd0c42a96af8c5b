/*
 * Creates the XdgAutostart once, in initialize, from the app's identifier and product name. invoke
 * then runs each command on a spawned task that holds its own shared copy of that object.
 */
#include "autostart_plugin.hpp"

#include "../../app_handle.hpp"
#include "../../context.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

Result<void> AutostartPlugin::initialize(const std::shared_ptr<AppHandle>& app,
                                         const nlohmann::json&) {
  auto autostart = xdg_autostart_for(app->config().identifier, app->config().product_name);
  if (!autostart) return make_error(autostart.error());
  autostart_ = std::make_shared<const XdgAutostart>(std::move(*autostart));
  return {};
}

void AutostartPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  // The entry is a file in the user's folders: keep its reads and writes off the UI thread.
  auto autostart = autostart_;
  if (command == "is_enabled") {
    return call->app()->spawn([call, autostart] {
      auto enabled = autostart->is_enabled();
      enabled ? call->resolve(*enabled) : call->reject(enabled.error());
    });
  }
  if (command == "enable" || command == "disable") {
    // The command is turned into a bool before capture, so the task does not hold the command
    // string.
    return call->app()->spawn([call, autostart, enable = command == "enable"] {
      auto changed = enable ? autostart->enable() : autostart->disable();
      changed ? call->resolve(nullptr) : call->reject(changed.error());
    });
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
