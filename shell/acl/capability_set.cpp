/*
 * Turns the capabilities document into a map from "plugin:<plugin>|<command>" keys to lists of
 * grants, then answers whether a given caller may run a command. parse reads the windows and
 * origins once and pushes one grant per origin for every command a permission lists, so a
 * permission with two origins and three commands adds six grants. authorize keeps the grants whose
 * window pattern and origin both fit the caller. It merges the allow and deny lists of their
 * command scopes, and adds the plugin's global scope.
 */
#include "shell/acl/capability_set.hpp"

#include <algorithm>
#include <set>

#include "shell/acl/json_reader.hpp"
#include "shell/acl/wildcard.hpp"

namespace shell::acl {

namespace {

constexpr std::string_view kCapabilitiesDocument = "config/capabilities.json";

// The "|" keeps plugin and command apart in the key; the same text keys grants() and appears in a
// refusal.
std::string command_key(std::string_view plugin, std::string_view command) {
  return "plugin:" + std::string(plugin) + "|" + std::string(command);
}

// Each origin of the capability: none for local pages, a pattern for a remote one.
std::vector<std::optional<UrlPattern>> parse_origins(const JsonAt& origins,
                                                     bool with_development_entries) {
  std::vector<std::optional<UrlPattern>> parsed;
  for (std::size_t i = 0; i < origins.array().size(); ++i) {
    JsonAt origin = origins.element(i);
    origin.only_members({"local", "remote", "development"});
    auto development = origin.optional_member("development");
    // A dropped development entry is skipped before the local/remote check, so only its member
    // names are validated.
    if (development && development->boolean() && !with_development_entries) continue;
    auto local = origin.optional_member("local");
    auto remote = origin.optional_member("remote");
    // Equal has_value catches both faults at once: neither member given, or both given.
    if (local.has_value() == remote.has_value())
      origin.fail("expected exactly one of \"local\" and \"remote\"");
    if (local) {
      if (!local->boolean()) local->fail("\"local\" can only be true");
      // No pattern stands for a local origin; origin_matches reads it as "local pages only".
      parsed.emplace_back(std::nullopt);
      continue;
    }
    auto pattern = UrlPattern::parse(remote->string());
    if (!pattern) remote->fail(pattern.error());
    // The pattern is known to hold a value here, since fail never returns.
    parsed.emplace_back(std::move(*pattern));
  }
  return parsed;
}

bool origin_matches(const CommandGrant& grant, const Caller& caller) {
  // A local grant matches only local callers, and a remote grant never matches a local caller,
  // even when its page URL would fit the pattern.
  if (!grant.remote_origin) return caller.local_origin;
  return !caller.local_origin && grant.remote_origin->matches(std::string_view(caller.page_url));
}

bool window_matches(const CommandGrant& grant, const Caller& caller) {
  // One fitting label pattern is enough; the list is never empty because parse fails on an empty
  // window list.
  return std::any_of(grant.windows.begin(), grant.windows.end(), [&](const std::string& pattern) {
    return wildcard_match(pattern, caller.window_label);
  });
}

void append(std::vector<nlohmann::json>& to, const std::vector<nlohmann::json>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

Result<CapabilitySet> CapabilitySet::parse(const nlohmann::json& capabilities, ScopeSet scopes,
                                           bool with_development_entries) {
  try {
    JsonAt root(kCapabilitiesDocument, capabilities);
    root.only_members({"identifier", "description", "windows", "origins", "permissions"});
    root.member("identifier").string();

    std::vector<std::string> windows;
    JsonAt window_list = root.member("windows");
    for (std::size_t i = 0; i < window_list.array().size(); ++i)
      windows.push_back(window_list.element(i).string());
    if (windows.empty()) window_list.fail("no windows");

    // If every origin is a dropped development entry, the list is empty: each command still gets a
    // key, but with no grants, which authorize refuses.
    auto origins = parse_origins(root.member("origins"), with_development_entries);

    CapabilitySet set;
    JsonAt permissions = root.member("permissions");
    for (std::size_t i = 0; i < permissions.array().size(); ++i) {
      JsonAt permission = permissions.element(i);
      permission.only_members({"id", "commands", "scope"});
      permission.member("id").string();
      std::optional<std::uint64_t> scope_id;
      if (auto scope = permission.optional_member("scope")) {
        scope_id = scope->unsigned_integer();
        // Checking the id here is what lets authorize use at() on the command scopes without a
        // miss.
        if (!scopes.command.contains(*scope_id)) scope->fail("no command scope with this id");
      }
      JsonAt commands = permission.member("commands");
      // The list is read again through member so that a failure names its pointer, for example
      // /permissions/0/commands/fs.
      for (const auto& [plugin, names] : commands.object()) {
        JsonAt list = commands.member(plugin);
        if (list.array().empty()) list.fail("no commands");
        for (std::size_t n = 0; n < list.array().size(); ++n) {
          // operator[] creates the entry on first use; the same command in several permissions
          // appends to one list.
          auto& grants = set.grants_[command_key(plugin, list.element(n).string())];
          for (const auto& origin : origins) grants.push_back({windows, origin, scope_id});
        }
      }
    }
    // The scopes are moved only after the loop, which still reads scopes.command.
    set.scopes_ = std::move(scopes);
    return set;
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

Result<Grant> CapabilitySet::authorize(const Caller& caller, const std::string& plugin,
                                       const std::string& command) const {
  std::string key = command_key(plugin, command);
  // An unknown command and a command with no fitting grant get the same refusal text.
  Error refusal = make_error("Command " + key + " not allowed by ACL");
  auto found = grants_.find(key);
  if (found == grants_.end()) return refusal;

  bool matched = false;
  // The set drops duplicates and orders the ids, so a scope granted by two fitting grants is
  // appended once, lowest id first.
  std::set<std::uint64_t> scope_ids;
  for (const auto& grant : found->second) {
    if (!window_matches(grant, caller) || !origin_matches(grant, caller)) continue;
    matched = true;
    if (grant.scope_id) scope_ids.insert(*grant.scope_id);
  }
  // A fitting grant without a scope still authorizes; the command lists then stay empty.
  if (!matched) return refusal;

  Grant result;
  for (auto id : scope_ids) {
    const Scope& scope = scopes_.command.at(id);
    append(result.command.allow, scope.allow);
    append(result.command.deny, scope.deny);
  }
  // The plugin's global scope is added whenever the command is authorized, whichever grants
  // fitted.
  if (auto global = scopes_.global.find(plugin); global != scopes_.global.end())
    result.global = global->second;
  return result;
}

}  // namespace shell::acl
