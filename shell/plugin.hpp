#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "invocation.hpp"
#include "result.hpp"

namespace shell {

class AppHandle;

// Allow and deny entries of a scope, as configured ({"path": ...} or {"url": ...}).
struct Scope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

// Lists of scope entries by name, written once in the scopes document and spliced into
// scopes where an entry says {"list": name}.
using ScopeLists = std::map<std::string, std::vector<nlohmann::json>>;

// What the capability set granted for one call: the merged command scopes of the
// matching grants and the plugin's global scope.
struct Grant {
  Scope command;
  Scope global;
};

// A plugin answers the page's "plugin:<name>|<command>" calls.
class Plugin {
 public:
  virtual ~Plugin() = default;

  virtual std::string name() const = 0;

  // Called once while the application is built, in registration order, on the main
  // thread. A failure ends the start.
  virtual Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                                  const nlohmann::json& config) {
    (void)app;
    (void)config;
    return {};
  }

  // Called on the UI thread for a call the capability set admitted. Must not block:
  // slow work goes to AppHandle::spawn and answers from there.
  virtual void invoke(const std::string& command, const InvocationPtr& call,
                      const Grant& grant) = 0;

  // Scripts injected into every app page before the page's own scripts.
  virtual std::vector<std::string> page_scripts() const { return {}; }

  // Called once on the main thread after the event loop ended, in reverse order.
  virtual void shutdown() {}
};

using PluginPtr = std::unique_ptr<Plugin>;

}  // namespace shell
