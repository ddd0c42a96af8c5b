#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// Restart and exit for the page.
class ProcessPlugin final : public Plugin {
 public:
  std::string name() const override { return "process"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
