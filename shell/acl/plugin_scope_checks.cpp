/*
 * Runs the scope checks for the fs, http and opener plugins. Each one merges the grant's command
 * scope with the plugin's global scope. URL checks then match a parsed URL against the merged url
 * entries. Path checks normalise the path and ask the path scope for a verdict, and they answer
 * the normalised path so the caller acts on what was checked.
 */
#include "shell/acl/plugin_scope_checks.hpp"

#include "shell/acl/url.hpp"
#include "shell/acl/url_pattern.hpp"

namespace shell::acl {

namespace fs = std::filesystem;

namespace {

// The global entries are appended to a copy of the command scope, so both sets of deny and allow
// entries take part in one verdict.
Scope merged(const Grant& grant) {
  Scope scope = grant.command;
  scope.allow.insert(scope.allow.end(), grant.global.allow.begin(), grant.global.allow.end());
  scope.deny.insert(scope.deny.end(), grant.global.deny.begin(), grant.global.deny.end());
  return scope;
}

bool url_allowed(const Grant& grant, std::string_view text) {
  auto url = parse_url(text);
  // A URL that fails to parse is refused rather than matched.
  return url && scope_allows_url(merged(grant), *url);
}

}  // namespace

Result<fs::path> check_fs_path(const Grant& grant, const fs::path& path,
                               const PathVariables& variables, const SessionPaths& session) {
  // Built up front so every refusal, a failed normalisation included, shows the path as it was
  // given.
  Error refusal = make_error("forbidden path: " + path.string());
  auto normalized = normalize_path(path);
  if (!normalized) return refusal;
  switch (scope_path_verdict(merged(grant), *normalized, variables)) {
    case PathVerdict::Allowed:
      return *normalized;
    case PathVerdict::Denied:
      return refusal;
    case PathVerdict::NotListed:
      break;
  }
  // Session paths are consulted only when no entry names the path, so a deny entry still shuts out
  // a folder the user picked.
  if (session.contains(*normalized)) return *normalized;
  return refusal;
}

Result<void> check_fetch_url(const Grant& grant, std::string_view url) {
  if (url_allowed(grant, url)) return {};
  return make_error("url not allowed on the configured scope: " + std::string(url));
}

Result<void> check_open_url(const Grant& grant, std::string_view url) {
  if (url_allowed(grant, url)) return {};
  return make_error("Not allowed to open url " + std::string(url));
}

Result<fs::path> check_open_path(const Grant& grant, const fs::path& path,
                                 const PathVariables& variables) {
  // Unlike check_fs_path, session paths are not consulted: only an allow entry admits the path.
  auto normalized = normalize_path(path);
  if (normalized &&
      scope_path_verdict(merged(grant), *normalized, variables) == PathVerdict::Allowed)
    return *normalized;
  return make_error("Not allowed to open path " + path.string());
}

}  // namespace shell::acl
