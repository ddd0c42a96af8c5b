#include "shell/acl/url_pattern.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/acl/plugin_scope_checks.hpp"
#include "shell/acl/url.hpp"
#include "test_support.hpp"

namespace {

using shell::acl::parse_url;
using shell::acl::UrlPattern;

TEST(Url, ParsesStrictly) {
  struct Case {
    std::string text;
    bool ok;
    std::string host = "", path = "";
    int port = -1;  // -1: none written
  };
  const std::vector<Case> cases = {
      {"https://API.Murvel.app/v1/x?token=a#f", true, "api.murvel.app", "/v1/x"},
      {"https://api.murvel.app", true, "api.murvel.app", "/"},
      {"HTTP://localhost:8000", true, "localhost", "/", 8000},
      {"http://[::1]:5173/x", true, "[::1]", "/x", 5173},
      {"https://h.example/a/../../b", true, "h.example", "/b"},
      {"https://h.example/a/%2e%2E/b/./c", true, "h.example", "/b/c"},
      {"https://h.example/a/..", true, "h.example", "/"},
      {"mailto:team@murvel.app?subject=hi", true, "", "team@murvel.app?subject=hi"},
      {"tel:+4930123", true, "", "+4930123"},
      {"file:///etc/passwd", true, "", "/etc/passwd"},
      {"", false},
      {"api.murvel.app/v1", false},
      {"https://user:secret@api.murvel.app/", false},
      {"https://api.murvel.app@evil.example/", false},
      {"https://evil.example\\@api.murvel.app/", false},
      {"https://api.murvel.app/a b", false},
      {"https://api.murvel.app/\x01", false},
      {"https://api.murvel.app/\xc3\xa4", false},
      {"https://%61pi.murvel.app/", false},
      {"https://exa_mple.com/", false},
      {"https://a..b/", false},
      {"https://.murvel.app/", false},
      {"https://api.murvel.app./", false},
      {"https://api.murvel.app:99999/", false},
      {"https://api.murvel.app:/", false},
      {"https://api.murvel.app:8o/", false},
      {"https:api.murvel.app", false},
      {"https:///path", false},
      {"https://[::1/", false},
      {"1http://x/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = parse_url(c.text);
    ASSERT_EQ(url.ok(), c.ok) << (url.ok() ? "" : url.error());
    if (!c.ok) continue;
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->path, c.path);
    EXPECT_EQ(url->port ? int(*url->port) : -1, c.port);
  }
}

TEST(UrlPattern, MatchesSchemeHostPortAndPath) {
  struct Case {
    std::string pattern, url;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"https://*.murvel.app/*", "https://app.murvel.app/x", true},
      {"https://*.murvel.app/*", "https://a.b.murvel.app/", true},
      {"https://*.murvel.app/*", "https://APP.MURVEL.APP/x", true},
      {"https://*.murvel.app/*", "https://murvel.app/", false},
      {"https://*.murvel.app/*", "https://app.murvel.app.evil.example/", false},
      {"https://*.murvel.app/*", "https://evilmurvel.app/", false},
      {"https://*.murvel.app/*", "http://app.murvel.app/", false},
      {"https://*.murvel.app/*", "https://app.murvel.app:8443/", false},
      {"https://*.murvel.app/*", "https://app.murvel.app:443/", true},
      {"http://localhost:8000/*", "http://localhost:8000/api", true},
      {"http://localhost:8000/*", "http://localhost:8001/api", false},
      {"http://localhost:8000/*", "http://localhost/api", false},
      {"http://localhost:*", "http://localhost:5173/a/b?c", true},
      {"http://localhost:*", "http://localhost/", true},
      {"http://localhost:*", "http://127.0.0.1:5173/", false},
      {"http://localhost:*", "https://localhost:5173/", false},
      {"http://localhost:1420", "http://localhost:1420/#/app/settings", true},
      {"http://localhost:1420", "http://localhost:1421/", false},
      {"https://api.murvel.app/v1/*", "https://api.murvel.app/v1/recordings", true},
      {"https://api.murvel.app/v1/*", "https://api.murvel.app/v2/recordings", false},
      {"https://api.murvel.app/v1/*", "https://api.murvel.app/v1/../admin", false},
      {"https://api.murvel.app/", "https://api.murvel.app", true},
      {"https://api.murvel.app/", "https://api.murvel.app/x", false},
      {"mailto:*", "mailto:team@murvel.app", true},
      {"mailto:*", "MAILTO:team@murvel.app", true},
      {"mailto:*", "https://murvel.app/", false},
      {"tel:*", "tel:+4930123", true},
      {"http://*", "http://example.com/any/path", true},
      {"http://*", "http://example.com:8080/", false},
      {"http://*", "https://example.com/", false},
      {"https://*", "file:///etc/passwd", false},
      {"https://*", "https://user@example.com/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " vs " + c.url);
    auto pattern = UrlPattern::parse(c.pattern);
    ASSERT_TRUE(pattern.ok()) << pattern.error();
    EXPECT_EQ(pattern->matches(std::string_view(c.url)), c.matches);
  }
}

TEST(UrlPattern, RefusesMalformedPatterns) {
  for (const std::string text :
       {"", "*.murvel.app", "https//x", "https://", "https://a b/", "https://x:99999/",
        "https://x:port/", "https://x/*?q=1", "https://x_y/", "mailto:", "https://.x/"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(UrlPattern::parse(text).ok());
  }
}

shell::Grant grant_for(const shell::acl::Configuration& config, const std::string& plugin,
                       const std::string& command) {
  auto grant = config.authority->authorize({"main", "app://localhost/", true}, plugin, command);
  EXPECT_TRUE(grant.ok()) << grant.error();
  return *grant;
}

TEST(HttpScope, FetchReachesStorageAndBackendOnly) {
  struct Case {
    std::string url;
    bool in_release, in_development;
  };
  const std::vector<Case> cases = {
      {"https://murvel-uploads.s3.us-east-1.amazonaws.com/u1/a.wav?X-Amz-Signature=abc", true,
       true},
      {"https://my.dotted.bucket.s3.eu-central-1.amazonaws.com/k", true, true},
      {"https://murvel-uploads.s3.ap-southeast-2.amazonaws.com/", true, true},
      {"https://s3.eu-west-2.amazonaws.com/murvel-uploads/u1/a.wav", true, true},
      {"https://murvel-uploads.s3.amazonaws.com/a.wav", false, false},
      {"https://s3.amazonaws.com/murvel-uploads/a.wav", false, false},
      {"https://api.murvel.app/v1/recordings?page=2", true, true},
      {"https://api.murvel.app", true, true},
      {"https://share.murvel.app/s/abc", true, true},
      {"https://murvel.app/", false, false},
      {"http://api.murvel.app/v1/recordings", false, false},
      {"https://api.murvel.app:8443/v1", false, false},
      {"https://api.murvel.app.evil.example/v1", false, false},
      {"https://evil.example/", false, false},
      {"https://user@api.murvel.app/", false, false},
      {"http://localhost:8000/v1/recordings", false, true},
      {"http://localhost:5173/", false, true},
      {"http://localhost/", false, true},
      {"http://127.0.0.1:8000/v1", false, false},
      {"https://abc123.ngrok-free.app/v1", false, true},
      {"https://abc.ngrok.io/v1", false, true},
      {"https://abc.ngrok.app/v1", false, true},
      {"https://ngrok.io.evil.example/", false, false},
  };
  auto release = acl_test::load_real(false);
  auto development = acl_test::load_real(true);
  auto release_fetch = grant_for(release, "http", "fetch");
  auto development_fetch = grant_for(development, "http", "fetch");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    for (bool dev : {false, true}) {
      auto checked = shell::acl::check_fetch_url(dev ? development_fetch : release_fetch, c.url);
      EXPECT_EQ(checked.ok(), dev ? c.in_development : c.in_release)
          << (dev ? "development" : "release");
      if (!checked.ok()) {
        EXPECT_EQ(checked.error(), "url not allowed on the configured scope: " + c.url);
      }
    }
  }
}

TEST(OpenerScope, OpensWebMailAndPhoneLinksOnly) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"https://murvel.app/help", true},   {"http://example.com/", true},
      {"mailto:support@murvel.app", true}, {"tel:+4930123456", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
      {"murvel://auth?token=x", false},    {"smb://server/share", false},
      {"https://exa mple.com/", false},
  };
  auto config = acl_test::load_real(false);
  auto grant = grant_for(config, "opener", "open_url");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto checked = shell::acl::check_open_url(grant, c.url);
    EXPECT_EQ(checked.ok(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(checked.error(), "Not allowed to open url " + c.url);
    }
  }
}

}  // namespace
