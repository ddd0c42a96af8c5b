#pragma once

#include <optional>

#include "../../app_folders.hpp"
#include "../../plugin.hpp"

namespace shell::plugins {

// The page's path API: resolve_directory (the app's and the user's folders by name) and
// join, dirname, basename, extname, normalize, is_absolute and resolve on path text.
// Nothing here touches the disk, so it needs no scope; the fs plugin checks what the
// page then does with a path.
class PathPlugin final : public Plugin {
 public:
  // `env` is where the folders are read from (the process environment by default).
  explicit PathPlugin(GetEnv env = process_env) : env_(std::move(env)) {}

  std::string name() const override { return "path"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;

 private:
  GetEnv env_;
  std::optional<AppFolders> folders_;
};

}  // namespace shell::plugins
