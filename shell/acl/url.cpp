/*
 * Parses URL text into a Url for the scope checks and refuses what it cannot read one way: bytes
 * outside printable ASCII, backslashes, credentials, and malformed hosts or ports all fail. The
 * scheme and host are lower-cased and the query and fragment are split off. Dot segments,
 * percent-encoded dots included, are removed from the path so patterns see the path a server
 * would.
 */
#include "shell/acl/url.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace shell::acl {

namespace {

bool is_ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Consumes one '.' or a three-character "%2e" at a time and fails on any other character. ".%2E"
// counts 2 and meets dots == 2, while "..." counts 3 and meets neither.
bool is_dot_segment(std::string_view segment, int dots) {
  // "%2e" counts as a dot: servers decode it, so "/%2e%2e/" climbs like "/../".
  int count = 0;
  while (!segment.empty()) {
    if (segment.front() == '.') {
      segment.remove_prefix(1);
    } else if (segment.size() >= 3 && segment[0] == '%' && segment[1] == '2' &&
               (segment[2] == 'e' || segment[2] == 'E')) {
      segment.remove_prefix(3);
    } else {
      return false;
    }
    ++count;
  }
  return count == dots;
}

// Walks the "/"-separated segments after the leading "/": "." is dropped, ".." drops the last kept
// segment but never climbs past the root, and any other segment is kept. "/a/b/../c" keeps a, then
// b, pops b, keeps c and gives "/a/c", while "/a/b/.." gives "/a/" because a trailing dot segment
// names a directory.
std::string remove_dot_segments(std::string_view path) {
  std::vector<std::string_view> kept;
  std::size_t start = 1;  // path starts with '/'
  bool ends_in_directory = false;
  // "<=" lets the empty segment after a trailing "/" be visited, so "/a/" keeps "" and stays
  // "/a/".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    ends_in_directory = false;
    if (is_dot_segment(segment, 1)) {
      ends_in_directory = true;
    } else if (is_dot_segment(segment, 2)) {
      if (!kept.empty()) kept.pop_back();
      ends_in_directory = true;
    } else {
      kept.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (auto segment : kept) {
    out += '/';
    out += segment;
  }
  // "/.." leaves nothing kept, so this yields "/" rather than an empty path.
  if (out.empty() || ends_in_directory) out += '/';
  return out;
}

// The five-character limit keeps from_chars from overflowing the unsigned; "65536" passes the
// length test and is refused by the range test.
bool parse_port(std::string_view text, std::uint16_t& port) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool is_ipv6_literal(std::string_view inside) {
  return !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
  });
}

Error invalid(std::string_view why) {
  return make_error("invalid url: " + std::string(why));
}

}  // namespace

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return std::nullopt;
}

std::optional<std::uint16_t> Url::effective_port() const {
  return port ? port : default_port(scheme);
}

std::string Url::without_query() const {
  std::string out = scheme;
  out.append(has_authority ? "://" : ":");
  if (has_authority) {
    out.append(host);
    if (port) out.append(":").append(std::to_string(*port));
  }
  return out.append(path);
}

// Rejects an empty name, a leading or trailing dot and empty labels such as "a..b"; underscores
// and percent signs fail the character test.
bool is_host_name(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.' ||
      text.find("..") != std::string_view::npos)
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return is_ascii_alpha(c) || is_ascii_digit(c) || c == '-' || c == '.';
  });
}

bool is_loopback_host(std::string_view host) {
  // "[::1]" is recognised only in exactly this spelling.
  if (host == "localhost" || host == "[::1]") return true;
  // Only plain dotted decimal: other spellings of an address are refused, never guessed.
  int parts = 0;
  std::size_t start = 0;
  unsigned first = 0;
  while (start <= host.size()) {
    std::size_t end = host.find('.', start);
    if (end == std::string_view::npos) end = host.size();
    std::string_view part = host.substr(start, end - start);
    unsigned value = 0;
    auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || error != std::errc() ||
        stop != part.data() + part.size() || value > 255 || (part.size() > 1 && part[0] == '0'))
      return false;
    if (parts == 0) first = value;
    ++parts;
    start = end + 1;
  }
  return parts == 4 && first == 127;
}

Result<Url> parse_url(std::string_view text) {
  if (text.empty()) return invalid("empty");
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Checked over the whole text first, so no later step sees spaces, control characters,
    // non-ASCII or backslashes.
    if (byte <= 0x20 || byte >= 0x7f) return invalid("spaces, control or non-ASCII characters");
    if (c == '\\') return invalid("backslash");
  }

  Url url;
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_ascii_alpha(text[0]))
    return invalid("no scheme");
  for (char c : text.substr(0, colon)) {
    if (!is_ascii_alpha(c) && !is_ascii_digit(c) && c != '+' && c != '-' && c != '.')
      return invalid("bad scheme");
  }
  url.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  if (!rest.starts_with("//")) {
    // http, https, ws and wss need "//host". Other schemes without it keep the rest verbatim as
    // the path, so "mailto:a@b" gets the path "a@b".
    if (default_port(url.scheme)) return invalid("no host");
    url.path = std::string(rest);
    return url;
  }

  url.has_authority = true;
  rest.remove_prefix(2);
  // The authority ends at the first '/', '?' or '#', so rest is left empty or starting with one of
  // them.
  std::size_t authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);

  // Any "@" in the authority is refused rather than read as user information.
  if (authority.find('@') != std::string_view::npos) return invalid("credentials in url");
  std::string_view host = authority;
  std::optional<std::string_view> port_text;
  // A bracketed host keeps its brackets, and only ':' may follow the ']': "[::1]:8080" gives host
  // "[::1]" and port 8080.
  if (authority.starts_with("[")) {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos || !is_ipv6_literal(authority.substr(1, close - 1)))
      return invalid("bad IPv6 host");
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return invalid("bad host");
      port_text = after.substr(1);
    }
  } else {
    // Without brackets the first ':' starts the port, so a second colon ends up in the port text
    // and fails parse_port.
    std::size_t port_colon = authority.find(':');
    if (port_colon != std::string_view::npos) {
      host = authority.substr(0, port_colon);
      port_text = authority.substr(port_colon + 1);
    }
    if (!host.empty() && !is_host_name(host)) return invalid("bad host");
  }
  if (host.empty() && url.scheme != "file") return invalid("no host");
  url.host = lower(host);
  if (port_text) {
    std::uint16_t port = 0;
    if (!parse_port(*port_text, port)) return invalid("bad port");
    url.port = port;
  }

  // The fragment is split off before the query, so a '?' after '#' belongs to the fragment.
  std::size_t fragment_at = rest.find('#');
  if (fragment_at != std::string_view::npos) {
    url.fragment = std::string(rest.substr(fragment_at + 1));
    rest = rest.substr(0, fragment_at);
  }
  std::size_t query_at = rest.find('?');
  if (query_at != std::string_view::npos) {
    url.query = std::string(rest.substr(query_at + 1));
    rest = rest.substr(0, query_at);
  }
  // Once the query and fragment are gone, rest is empty or begins with '/', which
  // remove_dot_segments needs.
  url.path = rest.empty() ? "/" : remove_dot_segments(rest);
  return url;
}

}  // namespace shell::acl
