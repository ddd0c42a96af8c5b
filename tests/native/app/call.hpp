#pragma once

#include <memory>
#include <optional>
#include <string>

#include "answer.hpp"
#include "fake_app.hpp"
#include "lib/command_registry.hpp"

namespace testing_support {

inline Answer call_command(const shell::AppPtr& app, const std::string& command,
                           shell::Payload payload = {}) {
  auto answer = std::make_shared<Answer>();
  auto call = std::make_shared<shell::Invocation>(command, std::move(payload),
                                                  shell::Caller{"main", "app://localhost/", true},
                                                  app, answer_into(answer));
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
