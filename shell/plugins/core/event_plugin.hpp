#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// Lets pages listen to events (the native side keeps which page listens to what, so an
// event only reaches the windows that asked for it) and send them to every window or to one.
class EventPlugin final : public Plugin {
 public:
  std::string name() const override { return "event"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

// Event names are plain words: letters, digits, "-", "/", ":" and "_".
bool is_valid_event_name(const std::string& name);

}  // namespace shell::plugins
