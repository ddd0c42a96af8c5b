/*
 * Collects plugins and handlers through chained calls and hands them, with the context, to the
 * platform's create_application when build is called on a temporary builder.
 */
#include "builder.hpp"

#include <algorithm>

namespace shell {

Builder& Builder::plugin(PluginPtr plugin) {
  auto name = plugin->name();
  // The replacement goes to the end: registering A, then B, then another A leaves B before the new
  // A.
  std::erase_if(plugins_, [&](const PluginPtr& existing) { return existing->name() == name; });
  plugins_.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::invoke_handler(InvokeHandler handler) {
  handlers_.invoke = std::move(handler);
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  handlers_.setup = std::move(hook);
  return *this;
}

Builder& Builder::on_window_event(WindowEventHandler handler) {
  handlers_.window_event = std::move(handler);
  return *this;
}

Builder& Builder::on_menu_event(MenuEventHandler handler) {
  handlers_.menu_event = std::move(handler);
  return *this;
}

Builder& Builder::on_exit(ExitHook hook) {
  handlers_.exit = std::move(hook);
  return *this;
}

Result<std::unique_ptr<Application>> Builder::build(Context context) && {
  // Moves the plugins and handlers out, so a builder serves one build only.
  return create_application(std::move(context), std::move(plugins_), std::move(handlers_));
}

}  // namespace shell
