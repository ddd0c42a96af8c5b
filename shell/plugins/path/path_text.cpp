/*
 * Implements the path plugin's operations on text alone, with "/" separators. normalize is the
 * core: join and resolve build a raw string and pass it through it. dirname, basename and extname
 * trim trailing slashes first.
 */
#include "path_text.hpp"

namespace shell::plugins::path_text {
namespace {

// At least one character is kept, so "/" and "///" become "/", not empty.
std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = path.front() == '/';
  const bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  // "<=" also reads the part after the last slash: "a/b" yields "a", then "b", then stops; a
  // trailing slash yields an empty part that is skipped.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    auto part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // ".." removes the last kept name; with none it is dropped for an absolute path ("/.." -> "/")
    // and kept for a relative one ("../a" stays "../a").
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
        continue;
      }
      if (absolute) continue;
    }
    kept.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  if (out.empty()) return ".";
  // A trailing slash survives only when a part remains: "a/" stays "a/", but "./" gives ".".
  if (trailing && !kept.empty()) out += '/';
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize(joined);
}

std::string dirname(std::string_view path) {
  path = without_trailing_slashes(path);
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // slash == 0 keeps the root ("/a" -> "/"); the second trim turns "a//b" into "a".
  return std::string(without_trailing_slashes(path.substr(0, slash == 0 ? 1 : slash)));
}

std::string basename(std::string_view path, std::string_view suffix) {
  path = without_trailing_slashes(path);
  if (path == "/") return "/";
  auto name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  // A suffix equal to the whole name is kept: basename("x/.txt", ".txt") is ".txt".
  if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
    name.remove_suffix(suffix.size());
  }
  return std::string(name);
}

std::string extname(std::string_view path) {
  auto name = basename(path);
  auto dot = name.rfind('.');
  // dot == 0 covers hidden names like ".bashrc"; ".." needs its own test because its last dot is
  // at 1.
  if (dot == std::string::npos || dot == 0 || name == "..") return "";
  return name.substr(dot);
}

bool is_absolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string resolve(const std::vector<std::string>& parts, std::string_view cwd) {
  std::string resolved;
  // Stops once the text is absolute, so ["/a", "/b", "c"] gives "/b/c" and "/a" is never read.
  for (auto it = parts.rbegin(); it != parts.rend() && !is_absolute(resolved); ++it) {
    if (it->empty()) continue;
    resolved = resolved.empty() ? *it : *it + "/" + resolved;
  }
  // With cwd "/w", ["x", "y"] becomes "/w/x/y".
  if (!is_absolute(resolved)) resolved = std::string(cwd) + "/" + resolved;
  return std::string(without_trailing_slashes(normalize(resolved)));
}

}  // namespace shell::plugins::path_text
