/*
 * Parses URL patterns from scope entries and matches parsed Urls against them. A pattern keeps a
 * lower-cased scheme, whether it has an authority, a host wildcard, a port rule and an optional
 * path wildcard. Matching needs the same scheme and the same authority form, then tests host, port
 * and path in turn. scope_allows_url applies this to a Scope and checks deny entries before allow
 * entries.
 */
#include "shell/acl/url_pattern.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/acl/wildcard.hpp"

namespace shell::acl {

namespace {

Error invalid(std::string_view pattern, std::string_view why) {
  return make_error("invalid url pattern \"" + std::string(pattern) + "\": " + std::string(why));
}

// Accepts "*" alone, a non-empty bracketed literal, or letters, digits, '-', '.' and '*' without a
// leading or trailing dot; the wildcards are resolved later by wildcard_match.
bool is_host_pattern(std::string_view host) {
  if (host == "*") return true;
  if (host.starts_with("[") && host.ends_with("]")) return host.size() > 2;
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '*';
  });
}

// Each "url" entry is parsed again on every check. Entries without a string "url", path entries
// among them, and patterns that fail to parse match nothing.
bool any_entry_matches(const std::vector<nlohmann::json>& entries, const Url& url) {
  return std::any_of(entries.begin(), entries.end(), [&](const nlohmann::json& entry) {
    auto it = entry.find("url");
    if (it == entry.end() || !it->is_string()) return false;
    auto pattern = UrlPattern::parse(it->get<std::string>());
    return pattern && pattern->matches(url);
  });
}

}  // namespace

Result<UrlPattern> UrlPattern::parse(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '\\') return invalid(text, "bad character");
  }
  UrlPattern pattern;
  pattern.text_ = std::string(text);

  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return invalid(text, "no scheme");
  std::string_view scheme = text.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      }))
    return invalid(text, "bad scheme");
  pattern.scheme_.resize(scheme.size());
  std::transform(scheme.begin(), scheme.end(), pattern.scheme_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view rest = text.substr(colon + 1);

  // Without "//" the non-empty rest becomes the whole path pattern, so path_ is always set when
  // has_authority_ is false.
  if (!rest.starts_with("//")) {
    if (rest.empty()) return invalid(text, "nothing after the scheme");
    pattern.path_ = std::string(rest);
    return pattern;
  }

  pattern.has_authority_ = true;
  rest.remove_prefix(2);
  std::size_t path_at = rest.find('/');
  std::string_view authority = rest.substr(0, path_at);
  // A pattern with no path leaves path_ empty, and that matches any path.
  if (path_at != std::string_view::npos) {
    std::string_view path = rest.substr(path_at);
    if (path.find_first_of("?#") != std::string_view::npos)
      return invalid(text, "queries and fragments are not matched");
    pattern.path_ = std::string(path);
  }

  std::string_view host = authority;
  // rfind together with the ']' test keeps the colons of an IPv6 literal out of the port. In
  // "[::1]:8080" the last colon follows the ']'; in "[::1]" it comes before it.
  std::size_t port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos &&
      authority.find(']', port_colon) == std::string_view::npos) {
    host = authority.substr(0, port_colon);
    std::string_view port = authority.substr(port_colon + 1);
    if (port == "*") {
      pattern.port_rule_ = PortRule::Any;
    } else {
      unsigned value = 0;
      auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
      if (port.empty() || error != std::errc() || end != port.data() + port.size() || value > 65535)
        return invalid(text, "bad port");
      pattern.port_rule_ = PortRule::Exact;
      pattern.port_ = static_cast<std::uint16_t>(value);
    }
  }
  if (!is_host_pattern(host)) return invalid(text, "bad host");
  pattern.host_.resize(host.size());
  std::transform(host.begin(), host.end(), pattern.host_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pattern;
}

bool UrlPattern::matches(const Url& url) const {
  if (url.scheme != scheme_ || url.has_authority != has_authority_) return false;
  if (!has_authority_) return wildcard_match(*path_, url.path);

  if (!wildcard_match(host_, url.host)) return false;
  switch (port_rule_) {
    case PortRule::Any:
      break;
    case PortRule::Exact:
      if (url.effective_port() != port_) return false;
      break;
    case PortRule::Default:
      if (url.port && url.port != default_port(url.scheme)) return false;
      break;
  }
  return !path_ || wildcard_match(*path_, url.path);
}

bool UrlPattern::matches(std::string_view url) const {
  auto parsed = parse_url(url);
  return parsed && matches(*parsed);
}

bool scope_allows_url(const Scope& scope, const Url& url) {
  // Deny is checked first, so a deny entry shuts out a URL that allow lists, and an empty allow
  // list admits nothing.
  return !any_entry_matches(scope.deny, url) && any_entry_matches(scope.allow, url);
}

}  // namespace shell::acl
