#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../plugin.hpp"
#include "instance_channel.hpp"

namespace shell::plugins {

// Keeps one instance per user. A second start hands its arguments and working folder
// to the running instance, whose callback runs on the UI thread, and exits with 0.
class SingleInstancePlugin final : public Plugin {
 public:
  using Callback =
      std::function<void(const std::shared_ptr<AppHandle>&, const std::vector<std::string>& args,
                         const std::string& cwd)>;

  explicit SingleInstancePlugin(Callback callback) : callback_(std::move(callback)) {}
  std::string name() const override { return "single-instance"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
  void shutdown() override { channel_.reset(); }

 private:
  Callback callback_;
  std::unique_ptr<InstanceChannel> channel_;
};

}  // namespace shell::plugins
