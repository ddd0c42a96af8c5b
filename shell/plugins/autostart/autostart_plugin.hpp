#pragma once

#include <memory>

#include "../../plugin.hpp"
#include "xdg_autostart.hpp"

namespace shell::plugins {

// Launch at login: "is_enabled" answers a boolean, "enable" and "disable" null, each
// failing with the system's text.
class AutostartPlugin final : public Plugin {
 public:
  std::string name() const override { return "autostart"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;

 private:
  std::shared_ptr<const XdgAutostart> autostart_;
};

}  // namespace shell::plugins
