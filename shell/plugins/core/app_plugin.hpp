#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// The application's identity as the page sees it.
class AppPlugin final : public Plugin {
 public:
  std::string name() const override { return "app"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

inline constexpr const char* kShellVersion = "1.0.0";

}  // namespace shell::plugins
