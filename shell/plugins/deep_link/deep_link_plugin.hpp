#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "../../plugin.hpp"

namespace shell::plugins {

// Deep links of the configured schemes that started this process.
class DeepLinkPlugin final : public Plugin {
 public:
  std::string name() const override { return "deep-link"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;

  // The links among a command line's arguments (the first after the program path).
  static std::vector<std::string> links_in(const std::vector<std::string>& args,
                                           const std::vector<std::string>& schemes);

 private:
  std::mutex mutex_;
  std::vector<std::string> schemes_;
  std::vector<std::string> current_;
};

}  // namespace shell::plugins
