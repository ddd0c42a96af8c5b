#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/app_handle.hpp"
#include "shell/invocation.hpp"
#include "shell/plugin.hpp"

namespace testing_support {

// The answer a call got: ok with a value, or the error text.
struct Answer {
  bool handled = false;  // an app command only: whether a handler took the call
  bool answered = false;
  bool ok = false;
  nlohmann::json value;
  std::vector<std::string> keys;  // of an object answer or a list's first row, in the order sent
};

// The reply of an invocation, filling in `answer` whenever the call is answered.
inline shell::Invocation::Reply answer_into(std::shared_ptr<Answer> answer) {
  return [answer = std::move(answer)](bool ok, std::string json) {
    answer->answered = true;
    answer->ok = ok;
    answer->value = nlohmann::json::parse(json);
    auto ordered = nlohmann::ordered_json::parse(json);
    const auto& keyed = ordered.is_array() && !ordered.empty() ? ordered[0] : ordered;
    answer->keys.clear();
    if (keyed.is_object()) {
      for (const auto& item : keyed.items()) answer->keys.push_back(item.key());
    }
  };
}

// Calls a plugin command from the main window's page, as the bridge would; the answer
// fills in whenever the plugin gives it.
inline std::shared_ptr<Answer> start_call(shell::Plugin& plugin, const shell::AppPtr& app,
                                          const std::string& command, nlohmann::json args,
                                          const shell::Grant& grant = {}) {
  auto answer = std::make_shared<Answer>();
  shell::Payload payload;
  payload.json = std::move(args);
  auto call = std::make_shared<shell::Invocation>(
      "plugin:" + plugin.name() + "|" + command, std::move(payload),
      shell::Caller{"main", "app://localhost/index.html", true}, app, answer_into(answer));
  plugin.invoke(command, call, grant);
  return answer;
}

inline Answer call_plugin(shell::Plugin& plugin, const shell::AppPtr& app,
                          const std::string& command, nlohmann::json args,
                          const shell::Grant& grant = {}) {
  return *start_call(plugin, app, command, std::move(args), grant);
}

}  // namespace testing_support
