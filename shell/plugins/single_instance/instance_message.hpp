#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../../result.hpp"

namespace shell::plugins {

// What a second start hands to the running instance: its arguments and its folder.
struct InstanceMessage {
  std::vector<std::string> args;
  std::string cwd;
};

// The JSON text a second start sends.
std::string instance_message_text(const InstanceMessage& message);

// Reads a message from the socket. Anyone of the same user can write there, so every
// member's type is checked; the error says what was wrong with it.
Result<InstanceMessage> parse_instance_message(std::string_view text);

}  // namespace shell::plugins
