#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell::acl {

// A URL as the scope checks see it. Parsing is deliberately stricter than a browser's:
// anything two parsers could read differently (credentials, backslashes, spaces,
// percent-encoded hosts, non-ASCII) is refused instead of interpreted.
struct Url {
  std::string scheme;  // lower case
  bool has_authority = false;
  std::string host;                   // lower case; an IPv6 address keeps its brackets
  std::optional<std::uint16_t> port;  // only when written
  // With an authority: "/"-rooted with dot segments removed. Without one ("mailto:",
  // "tel:"): everything after "scheme:".
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // The written port, or the scheme's default; none for a scheme without one.
  std::optional<std::uint16_t> effective_port() const;
  // Scheme, host, port and path: what error texts may show, since a query can carry a
  // token or a presigned signature.
  std::string without_query() const;
};

std::optional<std::uint16_t> default_port(std::string_view scheme);

Result<Url> parse_url(std::string_view text);

// "localhost", 127.0.0.0/8 in dotted decimal, or "[::1]".
bool is_loopback_host(std::string_view host);

// A bare DNS name (letters, digits, '-' and '.'), as deployment settings name hosts.
bool is_host_name(std::string_view text);

}  // namespace shell::acl
