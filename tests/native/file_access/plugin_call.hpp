#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "acl/test_support.hpp"
#include "answer.hpp"
#include "fake_app.hpp"
#include "temp_folder.hpp"

namespace file_access_test {

using testing_support::Answer;
using testing_support::call_plugin;
using testing_support::start_call;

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

  testing_support::TempFolder dir;
  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  shell::acl::Configuration config = acl_test::load_real(false);
};

}  // namespace file_access_test
