#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// Window operations for pages; a call without "label" acts on the caller's window.
class WindowPlugin final : public Plugin {
 public:
  std::string name() const override { return "window"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
