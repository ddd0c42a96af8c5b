#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../plugin.hpp"
#include "../result.hpp"

namespace shell::core {

// The plugins in the order they were registered: the shell's own first, then the app's,
// an app plugin replacing a shell plugin of the same name.
class PluginRegistry {
 public:
  PluginRegistry(std::vector<PluginPtr> shell_plugins, std::vector<PluginPtr> app_plugins);

  // Initialises every plugin in order with its section of the configuration.
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const std::map<std::string, nlohmann::json>& settings);
  // Shuts them down in reverse order and drops them. Main thread, once the loop ended.
  void shutdown();

  Plugin* find(const std::string& name) const;
  const std::vector<std::string>& page_scripts() const { return page_scripts_; }

 private:
  std::vector<PluginPtr> plugins_;
  std::map<std::string, Plugin*> by_name_;
  std::vector<std::string> page_scripts_;
};

}  // namespace shell::core
