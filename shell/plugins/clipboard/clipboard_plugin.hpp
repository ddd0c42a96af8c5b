/*
 * Registers a plugin named clipboard-manager, whose invoke receives each command along with its
 * call and grant.
 */
#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// Plain-text clipboard.
class ClipboardPlugin final : public Plugin {
 public:
  std::string name() const override { return "clipboard-manager"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
