/*
 * Turns an InstanceMessage into a one-line JSON object and reads one back under size and nesting
 * limits, checking the type of every member it finds.
 */
#include "instance_message.hpp"

#include <nlohmann/json.hpp>

#include "../../limited_json.hpp"

namespace shell::plugins {

namespace {

// A command line and a folder: nothing deeper than a list of strings in an object.
constexpr JsonLimits kMessageLimits{1 << 20, 8};

}  // namespace

std::string instance_message_text(const InstanceMessage& message) {
  nlohmann::json json{{"args", message.args}, {"cwd", message.cwd}};
  // The replace handler substitutes invalid UTF-8 in args or cwd instead of throwing, so any
  // command line can be sent.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<InstanceMessage> parse_instance_message(std::string_view text) {
  auto parsed = parse_limited_json(text, kMessageLimits);
  if (!parsed) return make_error("the message is " + parsed.error());
  if (!parsed->is_object()) return make_error("the message is not a JSON object");
  InstanceMessage message;
  // A missing args or cwd leaves that field empty. A member that is present with the wrong type
  // fails the whole message.
  if (auto args = parsed->find("args"); args != parsed->end()) {
    if (!args->is_array()) return make_error("its args are not a list");
    for (const auto& arg : *args) {
      if (!arg.is_string()) return make_error("its args are not all strings");
      message.args.push_back(arg.get<std::string>());
    }
  }
  if (auto cwd = parsed->find("cwd"); cwd != parsed->end()) {
    if (!cwd->is_string()) return make_error("its cwd is not a string");
    message.cwd = cwd->get<std::string>();
  }
  return message;
}

}  // namespace shell::plugins
