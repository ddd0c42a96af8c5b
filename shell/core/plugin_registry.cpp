/*
 * Builds the ordered plugin list once, with a name index and the collected page scripts, then
 * initialises the plugins in that order and shuts them down in reverse.
 */
#include "plugin_registry.hpp"

#include <algorithm>

namespace shell::core {

PluginRegistry::PluginRegistry(std::vector<PluginPtr> shell_plugins,
                               std::vector<PluginPtr> app_plugins)
    : plugins_(std::move(shell_plugins)) {
  for (auto& plugin : app_plugins) {
    auto name = plugin->name();
    // An app plugin removes any earlier plugin of its name and is appended, so a replacement runs
    // after every shell plugin, not in the replaced one's place.
    std::erase_if(plugins_, [&](const PluginPtr& existing) { return existing->name() == name; });
    plugins_.push_back(std::move(plugin));
  }
  for (auto& plugin : plugins_) {
    by_name_[plugin->name()] = plugin.get();
    for (auto& script : plugin->page_scripts()) page_scripts_.push_back(std::move(script));
  }
}

Result<void> PluginRegistry::initialize(const std::shared_ptr<AppHandle>& app,
                                        const std::map<std::string, nlohmann::json>& settings) {
  for (auto& plugin : plugins_) {
    auto section = settings.find(plugin->name());
    auto result = plugin->initialize(
        app, section == settings.end() ? nlohmann::json(nullptr) : section->second);
    // The first failure stops the loop, leaving later plugins uninitialised, and the error names
    // the failing plugin.
    if (!result) return make_error("plugin " + plugin->name() + ": " + result.error());
  }
  return {};
}

void PluginRegistry::shutdown() {
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) (*it)->shutdown();
  by_name_.clear();
  plugins_.clear();
}

Plugin* PluginRegistry::find(const std::string& name) const {
  auto plugin = by_name_.find(name);
  return plugin == by_name_.end() ? nullptr : plugin->second;
}

}  // namespace shell::core
