#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// Opens links in the system's handlers, within the opener scope. Its page script sends
// links the user opens "in a new window" (target _blank, Ctrl or Shift) the same way.
class OpenerPlugin final : public Plugin {
 public:
  std::string name() const override { return "opener"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
  std::vector<std::string> page_scripts() const override;
};

}  // namespace shell::plugins
