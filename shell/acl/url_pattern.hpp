#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/acl/url.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The pattern of a {"url": ...} scope entry or of a remote origin:
//   "https://*.s3.*.example.com/*"    scheme exact, "*" anywhere in the host, path glob
//   "http://localhost:*"              any port; no path written means any path
//   "http://localhost:8000/*"         that port only; no port written means the default
//   "mailto:*"                        a URL without authority, glob over the rest
// "*" in the host or path stands for any run of characters. Query and fragment of the
// candidate are not looked at.
class UrlPattern {
 public:
  static Result<UrlPattern> parse(std::string_view pattern);

  bool matches(const Url& url) const;
  // False for a text that does not parse as a URL.
  bool matches(std::string_view url) const;

  const std::string& text() const { return text_; }

 private:
  enum class PortRule { Default, Any, Exact };

  std::string text_;
  std::string scheme_;
  bool has_authority_ = false;
  std::string host_;
  PortRule port_rule_ = PortRule::Default;
  std::uint16_t port_ = 0;
  std::optional<std::string> path_;  // none: any path; for no authority, the rest
};

// Whether the URL matches a {"url"} allow entry of the scope and no {"url"} deny entry.
bool scope_allows_url(const Scope& scope, const Url& url);

}  // namespace shell::acl
