#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// The older way pages open links: "open" with a URL, limited to web, mail and phone links.
class ShellOpenPlugin final : public Plugin {
 public:
  std::string name() const override { return "shell"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
