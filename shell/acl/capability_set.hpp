#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "shell/acl/build_flavour.hpp"
#include "shell/acl/scope_set.hpp"
#include "shell/acl/url_pattern.hpp"
#include "shell/context.hpp"

namespace shell::acl {

// One grant of one plugin command.
struct CommandGrant {
  std::vector<std::string> windows;         // label patterns; "*" is a wildcard
  std::optional<UrlPattern> remote_origin;  // none: pages of our asset set
  std::optional<std::uint64_t> scope_id;    // a command scope of the ScopeSet
};

// The plugin commands pages may call, resolved from config/capabilities.json: every
// permission grants its commands once per origin, to the capability's windows. Windows
// the capability does not name ("popup", "auto_record_popup") get no plugin command.
// Immutable once built; authorize may be called from any thread.
class CapabilitySet final : public CommandAuthority {
 public:
  // Origins marked "development" (the development server) are kept only when asked for;
  // release builds drop them here, so no later check can let them through.
  static Result<CapabilitySet> parse(const nlohmann::json& capabilities, ScopeSet scopes,
                                     bool with_development_entries = kDevelopmentBuild);

  Result<Grant> authorize(const Caller& caller, const std::string& plugin,
                          const std::string& command) const override;

  // Keyed "plugin:<plugin>|<command>".
  const std::map<std::string, std::vector<CommandGrant>>& grants() const { return grants_; }
  const ScopeSet& scopes() const { return scopes_; }

 private:
  std::map<std::string, std::vector<CommandGrant>> grants_;
  ScopeSet scopes_;
};

}  // namespace shell::acl
