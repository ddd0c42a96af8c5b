/*
 * Matches normalised filesystem paths against scope path patterns. normalize_path makes a path
 * absolute and lexically normal, and resolves symlinks as far as the path exists. A pattern is
 * absolute or starts with $TEMP, $APPDATA, $DOWNLOAD or $DESKTOP, whose folder is normalised the
 * same way and taken literally. Both sides split into a root and "/"-separated components, matched
 * by a wildcard scan in which "**" spans any number of components. scope_path_verdict checks deny
 * entries before allow entries.
 */
#include "shell/acl/path_scope.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "shell/acl/wildcard.hpp"

namespace shell::acl {

namespace fs = std::filesystem;

namespace {

struct Component {
  std::string text;
  bool literal = false;  // from a variable's folder: its characters are not wildcards
};

// A path or pattern split at "/": the root ("/" or an upper-case "D:") and the rest.
struct SplitPath {
  std::string root;
  std::vector<Component> components;
};

// Needs a separator after the colon, so "C:" alone or "C:x" is no drive path.
bool is_drive_path(std::string_view text) {
  return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
         (text[2] == '/' || text[2] == '\\');
}

void append_components(std::string_view text, bool literal, std::vector<Component>& out) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string_view::npos) end = text.size();
    // Empty components are dropped, so "a//b/" yields just "a" and "b".
    if (end > start) out.push_back({std::string(text.substr(start, end - start)), literal});
    start = end + 1;
  }
}

std::optional<SplitPath> split_absolute(std::string_view text, bool literal) {
  SplitPath split;
  if (is_drive_path(text)) {
    // The drive letter is upper-cased so that "c:/x" and "C:/x" share a root; removing three
    // characters also drops the separator.
    split.root = {static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))), ':'};
    text.remove_prefix(3);
  } else if (text.starts_with("/")) {
    split.root = "/";
    text.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  append_components(text, literal, split.components);
  return split;
}

std::string generic(const fs::path& path) {
  std::string text = path.generic_string();
  // Backslashes become slashes so that Windows paths split the same way as POSIX ones.
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

const fs::path* variable_folder(std::string_view name, const PathVariables& variables) {
  // Only these four names are known; any other name gives nullptr.
  if (name == "$TEMP") return &variables.temp;
  if (name == "$APPDATA") return &variables.app_data;
  if (name == "$DOWNLOAD") return &variables.download;
  if (name == "$DESKTOP") return &variables.desktop;
  return nullptr;
}

std::optional<SplitPath> split_pattern(std::string_view pattern, const PathVariables& variables) {
  if (!pattern.starts_with("$")) return split_absolute(pattern, false);
  // find yields npos when there is no "/", which min caps at the size, so "$TEMP" alone is taken
  // whole as the name.
  std::size_t end = std::min(pattern.find('/'), pattern.size());
  const fs::path* folder = variable_folder(pattern.substr(0, end), variables);
  // An unset folder, such as a missing downloads folder from path_variables_for, makes the pattern
  // match nothing.
  if (!folder || folder->empty()) return std::nullopt;
  // The folder is normalised like the candidate, or a variable that sits behind a
  // symlink (a /tmp link, say) would never match anything.
  auto normalized = normalize_path(*folder);
  if (!normalized) return std::nullopt;
  // The folder's components are literal, so a "*" or "?" in a real folder name is not read as a
  // wildcard.
  auto split = split_absolute(generic(*normalized), true);
  if (!split) return std::nullopt;
  // The rest of the pattern is not literal; its leading "/" gives an empty component, which is
  // dropped.
  append_components(pattern.substr(end), false, split->components);
  return split;
}

bool is_globstar(const Component& component) {
  // "**" acts only as a whole, non-literal component; "a**" is an ordinary wildcard.
  return !component.literal && component.text == "**";
}

bool component_matches(const Component& pattern, const Component& component) {
  return pattern.literal ? pattern.text == component.text
                         : wildcard_match(pattern.text, component.text);
}

// "**" is to components what "*" is to characters, so the same scan applies: on a
// mismatch only the last "**" takes one more component. Never more than
// pattern x path steps, however many "**" a pattern holds.
bool components_match(const std::vector<Component>& pattern, const std::vector<Component>& path) {
  std::size_t p = 0, c = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (c < path.size()) {
    if (p < pattern.size() && is_globstar(pattern[p])) {
      star = p++;
      resume = c;
    } else if (p < pattern.size() && component_matches(pattern[p], path[c])) {
      ++p;
      ++c;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      c = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && is_globstar(pattern[p])) ++p;
  return p == pattern.size();
}

bool any_entry_matches(const std::vector<nlohmann::json>& entries, const fs::path& normalized,
                       const PathVariables& variables) {
  return std::any_of(entries.begin(), entries.end(), [&](const nlohmann::json& entry) {
    // Entries without a string "path" member are ignored, not treated as errors.
    auto it = entry.find("path");
    return it != entry.end() && it->is_string() &&
           path_pattern_matches(it->get_ref<const std::string&>(), normalized, variables);
  });
}

}  // namespace

PathVariables path_variables_for(const AppFolders& folders) {
  // A missing downloads or desktop folder becomes an empty path, which split_pattern refuses.
  return {folders.temp, folders.data, folders.downloads.value_or(fs::path()),
          folders.desktop.value_or(fs::path())};
}

Result<fs::path> normalize_path(const fs::path& path) {
  std::string text = path.string();
  if (text.empty()) return make_error("empty path");
  if (text.find('\0') != std::string::npos) return make_error("path contains a NUL character");
#ifndef _WIN32
  // Removable drives are mount points here: "D:/x" would otherwise be taken as a path
  // relative to the working folder.
  if (is_drive_path(text)) return make_error("a drive letter path is no path on this system");
#endif
  std::error_code error;
  // fs::absolute resolves a relative path against the working folder.
  fs::path absolute = fs::absolute(path, error);
  if (error) return make_error("cannot make " + text + " absolute: " + error.message());
  fs::path lexical = absolute.lexically_normal();
  // weakly_canonical resolves symlinks along the part of the path that exists and leaves the rest
  // lexical.
  fs::path resolved = fs::weakly_canonical(lexical, error);
  if (error) return make_error("cannot resolve " + text + ": " + error.message());
  // Drops a trailing empty filename, so "/tmp/x/" becomes "/tmp/x", while the root "/" stays as it
  // is.
  if (!resolved.has_filename() && resolved != resolved.root_path())
    resolved = resolved.parent_path();
  return resolved;
}

Result<void> validate_path_pattern(std::string_view pattern) {
  if (pattern.starts_with("$")) {
    std::size_t end = std::min(pattern.find('/'), pattern.size());
    // Empty PathVariables suffice because only the name is checked here, not the folder.
    if (!variable_folder(pattern.substr(0, end), PathVariables{}))
      return make_error("unknown variable in path pattern \"" + std::string(pattern) + "\"");
    return {};
  }
  // Relative patterns are refused; they could never match a normalised path.
  if (!split_absolute(pattern, false))
    return make_error("path pattern \"" + std::string(pattern) + "\" is not absolute");
  return {};
}

bool path_pattern_matches(std::string_view pattern, const fs::path& normalized,
                          const PathVariables& variables) {
  auto candidate = split_absolute(generic(normalized), true);
  auto wanted = split_pattern(pattern, variables);
  // Roots must be equal, so a "/" pattern never matches a drive path and a "C:" pattern never
  // matches "D:".
  if (!candidate || !wanted || candidate->root != wanted->root) return false;
  return components_match(wanted->components, candidate->components);
}

bool is_within(const fs::path& path, const fs::path& folder) {
  // Compares whole components, so "/data" contains "/data/x" but not "/database"; a path shorter
  // than the folder leaves folder_at short of the end.
  auto [folder_at, path_at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_at == folder.end();
}

PathVerdict scope_path_verdict(const Scope& scope, const fs::path& normalized,
                               const PathVariables& variables) {
  // Deny entries are checked first, so a path both denied and allowed is denied.
  if (any_entry_matches(scope.deny, normalized, variables)) return PathVerdict::Denied;
  if (any_entry_matches(scope.allow, normalized, variables)) return PathVerdict::Allowed;
  return PathVerdict::NotListed;
}

}  // namespace shell::acl
