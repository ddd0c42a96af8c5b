#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/acl/build_flavour.hpp"
#include "shell/acl/placeholders.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The scopes of config/scopes.json, resolved: placeholders replaced, named lists spliced
// in where an entry says {"list": name}, and development-only entries kept only when
// asked for. Every entry left is {"path": ...} or {"url": ...}.
struct ScopeSet {
  std::map<std::string, Scope> global;     // by plugin name
  std::map<std::uint64_t, Scope> command;  // by scope id, named by grants
  // The named lists themselves, which the app's own checks may reuse.
  ScopeLists lists;
};

Result<ScopeSet> parse_scope_set(const nlohmann::json& scopes, const Placeholders& placeholders,
                                 bool with_development_entries = kDevelopmentBuild);

}  // namespace shell::acl
