// A URL pattern from the configuration and a URL from the page ("pattern\nurl").
#include "fuzz_input.hpp"
#include "shell/acl/url.hpp"
#include "shell/acl/url_pattern.hpp"
#include "shell/log_text.hpp"
#include "shell/redact.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shell::acl;
  auto [pattern_text, url_text] = fuzzing::split_once(fuzzing::text_of(data, size));
  auto logged = shell::log_safe(shell::redact_url(url_text));
  for (char c : logged) {
    if (c == '\n' || c == '\r') __builtin_trap();
  }
  auto url = parse_url(url_text);
  if (url) {
    (void)url->effective_port();
    (void)url->without_query();
    (void)is_loopback_host(url->host);
    // What was parsed once parses the same again.
    auto again = parse_url(url->without_query());
    if (!again || again->host != url->host || again->path != url->path) __builtin_trap();
  }
  (void)is_host_name(url_text);
  auto pattern = UrlPattern::parse(pattern_text);
  if (pattern) (void)pattern->matches(url_text);
  return 0;
}
