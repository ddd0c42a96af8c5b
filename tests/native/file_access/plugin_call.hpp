#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "acl/test_support.hpp"
#include "fake_app.hpp"
#include "shell/plugin.hpp"

namespace file_access_test {

struct Answer {
  bool answered = false;
  bool ok = false;
  nlohmann::json value;
};

// Calls a plugin command from the main window's page, as the bridge would; the answer
// fills in whenever the plugin gives it.
inline std::shared_ptr<Answer> start_call(shell::Plugin& plugin,
                                          const std::shared_ptr<testing_support::FakeApp>& app,
                                          const std::string& command, nlohmann::json args,
                                          const shell::Grant& grant) {
  auto answer = std::make_shared<Answer>();
  shell::Payload payload;
  payload.json = std::move(args);
  auto call = std::make_shared<shell::Invocation>(
      "plugin:" + plugin.name() + "|" + command, std::move(payload),
      shell::Caller{"main", "app://localhost/index.html", true}, app,
      [answer](bool ok, std::string json) {
        answer->answered = true;
        answer->ok = ok;
        answer->value = nlohmann::json::parse(json);
      });
  plugin.invoke(command, call, grant);
  return answer;
}

inline Answer call_plugin(shell::Plugin& plugin,
                          const std::shared_ptr<testing_support::FakeApp>& app,
                          const std::string& command, nlohmann::json args,
                          const shell::Grant& grant) {
  return *start_call(plugin, app, command, std::move(args), grant);
}

// A profile in a temporary folder (tmp, appdata, downloads, desktop, plus whatever a test
// puts beside them) behind an app whose scope variables point into it, and the grants
// the real capability set gives the main window.
class Profile {
 public:
  Profile() { app->variables = acl_test::variables_in(dir.path()); }

  shell::Grant grant(const std::string& plugin, const std::string& command) const {
    auto granted =
        config.authority->authorize({"main", "app://localhost/index.html", true}, plugin, command);
    return granted ? *granted : shell::Grant{};
  }

  Answer call(shell::Plugin& plugin, const std::string& command, nlohmann::json args) {
    return *start(plugin, command, std::move(args));
  }
  std::shared_ptr<Answer> start(shell::Plugin& plugin, const std::string& command,
                                nlohmann::json args) {
    return start_call(plugin, app, command, std::move(args), grant(plugin.name(), command));
  }

  std::string at(const std::string& relative) const { return (dir.path() / relative).string(); }

  acl_test::TempDir dir;
  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  shell::acl::Configuration config = acl_test::load_real(false);
};

}  // namespace file_access_test
