#pragma once

#include <functional>

#include "../../app_handle.hpp"
#include "../../plugin.hpp"

namespace shell::plugins {

// Decides on the UI thread whether the process may end now (the app may have something
// running that the user should agree to end), and tells `decided`, once, on the UI thread.
using EndGuard = std::function<void(const AppPtr& app, std::function<void(bool may_end)> decided)>;

// Restart and exit for the page, each through the app's guard when it has one.
class ProcessPlugin final : public Plugin {
 public:
  explicit ProcessPlugin(EndGuard guard = {}) : guard_(std::move(guard)) {}
  std::string name() const override { return "process"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;

 private:
  EndGuard guard_;
};

}  // namespace shell::plugins
