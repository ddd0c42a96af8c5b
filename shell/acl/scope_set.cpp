/*
 * Turns the parsed scopes document into a ScopeSet. Named lists are parsed first, by an
 * EntryParser that has no lists, so a list cannot splice in another. Global scopes per plugin and
 * command scopes per numeric id are then parsed by a parser that can splice in those lists. Each
 * entry has its placeholders expanded before its path or URL pattern is validated, and a
 * ConfigError raised along the way becomes the error result.
 */
#include "shell/acl/scope_set.hpp"

#include <charconv>

#include "shell/acl/json_reader.hpp"
#include "shell/acl/path_scope.hpp"
#include "shell/acl/url_pattern.hpp"

namespace shell::acl {

namespace {

constexpr std::string_view kScopesDocument = "config/scopes.json";

// The lists pointer stays null while the named lists themselves are parsed, and that is what
// refuses nested lists.
struct EntryParser {
  const Placeholders& placeholders;
  bool with_development_entries;
  const ScopeLists* lists = nullptr;

  // Appends what one written entry stands for: nothing, one entry or a whole list.
  void parse(const JsonAt& entry, std::vector<nlohmann::json>& out) const {
    // A {"list": name} entry must stand alone; its entries, already expanded and validated, are
    // copied in at this point.
    if (auto list = entry.optional_member("list")) {
      entry.only_members({"list"});
      if (!lists) entry.fail("lists cannot include other lists");
      auto found = lists->find(list->string());
      if (found == lists->end()) list->fail("no list named \"" + list->string() + "\"");
      out.insert(out.end(), found->second.begin(), found->second.end());
      return;
    }
    entry.only_members({"path", "url", "development"});
    // An entry marked "development": false is kept like an unmarked one; only entries marked true
    // are dropped when development entries are not wanted.
    if (auto development = entry.optional_member("development");
        development && development->boolean() && !with_development_entries)
      return;
    auto path = entry.optional_member("path");
    auto url = entry.optional_member("url");
    // Both keys present or both absent fails, so every entry kept has exactly one key.
    if (path.has_value() == url.has_value())
      entry.fail("expected exactly one of \"path\" and \"url\"");
    const JsonAt& value = path ? *path : *url;
    // Expansion comes before validation, so the pattern that is checked is the one stored:
    // "${host}" becomes the deployment's host before UrlPattern::parse sees it.
    auto expanded = expand_placeholders(value.string(), placeholders);
    if (!expanded) value.fail(expanded.error());
    if (path) {
      if (auto valid = validate_path_pattern(*expanded); !valid) value.fail(valid.error());
      out.push_back({{"path", *expanded}});
    } else {
      if (auto valid = UrlPattern::parse(*expanded); !valid) value.fail(valid.error());
      out.push_back({{"url", *expanded}});
    }
  }

  std::vector<nlohmann::json> parse_list(const JsonAt& list) const {
    std::vector<nlohmann::json> entries;
    for (std::size_t i = 0; i < list.array().size(); ++i) parse(list.element(i), entries);
    return entries;
  }

  Scope parse_scope(const JsonAt& scope) const {
    scope.only_members({"allow", "deny"});
    Scope parsed;
    // "allow" is read with member and "deny" with optional_member; an absent deny leaves the deny
    // list empty.
    parsed.allow = parse_list(scope.member("allow"));
    if (auto deny = scope.optional_member("deny")) parsed.deny = parse_list(*deny);
    return parsed;
  }
};

// JSON object keys are strings, so the id is parsed here. from_chars takes only digits for an
// unsigned type, so "", "-1", "+1", "1a" and values beyond uint64 fail.
std::uint64_t scope_id(const JsonAt& at, const std::string& key) {
  std::uint64_t id = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (key.empty() || error != std::errc() || end != key.data() + key.size())
    at.fail("scope id \"" + key + "\" is not an unsigned integer");
  return id;
}

}  // namespace

Result<ScopeSet> parse_scope_set(const nlohmann::json& scopes, const Placeholders& placeholders,
                                 bool with_development_entries) {
  try {
    JsonAt root(kScopesDocument, scopes);
    root.only_members({"lists", "global", "command"});
    ScopeSet set;
    EntryParser plain{placeholders, with_development_entries};
    if (auto lists = root.optional_member("lists")) {
      for (const auto& [name, value] : lists->object())
        set.lists[name] = plain.parse_list(lists->member(name));
    }
    EntryParser with_lists{placeholders, with_development_entries, &set.lists};
    JsonAt global = root.member("global");
    for (const auto& [plugin, value] : global.object())
      set.global[plugin] = with_lists.parse_scope(global.member(plugin));
    JsonAt command = root.member("command");
    for (const auto& [key, value] : command.object()) {
      // Distinct keys can name the same id: "1" and "01" both parse to 1, emplace then reports
      // false, and the second key is refused.
      if (!set.command.emplace(scope_id(command, key), with_lists.parse_scope(command.member(key)))
               .second)
        command.fail("scope id \"" + key + "\" is given twice");
    }
    return set;
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

}  // namespace shell::acl
