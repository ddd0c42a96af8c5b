#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fake_app.hpp"
#include "lib/command_registry.hpp"

namespace testing_support {

// The answer a call got: ok with a value, or the error text.
struct Answer {
  bool handled = false;
  bool answered = false;
  bool ok = false;
  nlohmann::json value;
  std::vector<std::string> keys;  // of an object answer, in the order sent
};

inline Answer call_command(const shell::AppPtr& app, const std::string& command,
                           shell::Payload payload = {}) {
  auto answer = std::make_shared<Answer>();
  auto call = std::make_shared<shell::Invocation>(
      command, std::move(payload), shell::Caller{"main", "app://localhost/", true}, app,
      [answer](bool ok, std::string json) {
        answer->answered = true;
        answer->ok = ok;
        answer->value = nlohmann::json::parse(json);
        answer->keys.clear();
        auto ordered = nlohmann::ordered_json::parse(json);
        if (ordered.is_object()) {
          for (const auto& item : ordered.items()) answer->keys.push_back(item.key());
        }
      });
  answer->handled = murvel::invoke_handler(call);
  return *answer;
}

inline shell::Payload json_args(nlohmann::json args) {
  shell::Payload payload;
  payload.json = std::move(args);
  return payload;
}

inline shell::Payload bytes_payload() {
  shell::Payload payload;
  payload.is_bytes = true;
  payload.bytes = {1, 2, 3};
  return payload;
}

}  // namespace testing_support
