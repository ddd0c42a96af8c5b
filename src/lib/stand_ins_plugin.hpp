#pragma once

#include <optional>
#include <string>
#include <vector>

#include "deployment_settings.hpp"
#include "shell/plugin.hpp"

namespace murvel {

// Test builds only. The front end's test build is made once, against one address of the
// local stand-ins; desktop test files run in parallel, each with stand-ins of its own on a
// port of its own. MURVEL_TEST_STAND_INS ("127.0.0.1:<port>") names that port, and this
// plugin hands it to every page before the page's own scripts, as
// `window.__MURVEL_STAND_INS__`.
class StandInsPlugin final : public shell::Plugin {
 public:
  explicit StandInsPlugin(const EnvLookup& env);
  std::string name() const override { return "__test_stand_ins"; }
  // A wrong address ends the start: pages talking to the build's stand-ins would fail later.
  shell::Result<void> initialize(const std::shared_ptr<shell::AppHandle>& app,
                                 const nlohmann::json& config) override;
  void invoke(const std::string& command, const shell::InvocationPtr& call,
              const shell::Grant& grant) override;
  std::vector<std::string> page_scripts() const override;

 private:
  std::optional<std::string> script_;
  std::string error_;
};

// The page script for MURVEL_TEST_STAND_INS; none when unset. Only a loopback address with a
// port is taken (it is pasted into a script); anything else is an error.
shell::Result<std::optional<std::string>> stand_ins_page_script(const EnvLookup& env);

}  // namespace murvel
