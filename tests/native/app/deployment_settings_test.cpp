/*
 * Tests how deployment settings are resolved from the app configuration plus environment
 * overrides. The table-driven case loads the real configuration through acl_test::load_real and
 * checks three things: the resolved values, the updater plugin entries rewritten from them, and
 * the fetch scope the authority grants the main window. resolve_deployment_settings is also called
 * directly to show that malformed or scope-widening overrides are refused. content_security_policy
 * and deployment_placeholders are checked to consume the resolved values.
 */
#include "lib/deployment_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "acl/test_support.hpp"
#include "lib/content_security_policy.hpp"
#include "shell/acl/plugin_scope_checks.hpp"
#include "test_env.hpp"

namespace {

// This is the expected default update key as configured; the cases without a key override compare
// against it verbatim.
constexpr const char* kDefaultUpdateKey =
    "dXNTYW1wbGVLZXlGb3JUZXN0aW5nT25seQpSV1R6OXhMcTJ2TjhiUTVtSzF3WTRjSDdqRDNmRzZzQTBlVTlyWDJ6TDVuUD"
    "hr"
    "VjF0QzRiWTdqTTBkRzNoUzZmUjlxVzJlQjV1SzhtTjF4WjRyVjdrVQ==";

// Each case names one URL the resulting fetch scope must admit and one it must refuse, so the
// scope is shown to follow the override rather than merely widen.
TEST(DeploymentSettings, EnvironmentOverridesTheConfiguredDefaults) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> env;
    std::string update_endpoint, pubkey, api_base_url, fetch_allowed, fetch_refused;
  };
  const std::string default_endpoint =
      "https://murvel-releases.s3.amazonaws.com/latest-{{target}}-{{arch}}.json";
  // In the "empty values" case, empty overrides leave the defaults in place and an unrelated host
  // stays refused. In "local fakes", a loopback base on port 9911 admits its own /v1/me but not
  // port 9912, so the port is part of the scope. Replacing the object storage domain drops the
  // default one, and all three comma-separated tunnel domains take effect while the default tunnel
  // domain no longer passes.
  const std::vector<Case> cases = {
      {"defaults",
       {},
       default_endpoint,
       kDefaultUpdateKey,
       "https://api.murvel.app",
       "https://api.murvel.app/v1/me",
       "http://127.0.0.1:9911/v1/me"},
      {"empty values count as unset",
       {{"MURVEL_API_BASE_URL", ""}, {"MURVEL_UPDATE_PUBKEY", ""}},
       default_endpoint,
       kDefaultUpdateKey,
       "https://api.murvel.app",
       "https://api.murvel.app/v1/me",
       "https://staging.example/v1"},
      {"local fakes",
       {{"MURVEL_UPDATE_ENDPOINT", "http://127.0.0.1:9911/updates/latest-{{target}}-{{arch}}.json"},
        {"MURVEL_UPDATE_PUBKEY", "dGVzdCBrZXk="},
        {"MURVEL_API_BASE_URL", "http://127.0.0.1:9911/api"}},
       "http://127.0.0.1:9911/updates/latest-{{target}}-{{arch}}.json",
       "dGVzdCBrZXk=",
       "http://127.0.0.1:9911/api",
       "http://127.0.0.1:9911/api/v1/me",
       "http://127.0.0.1:9912/api/v1/me"},
      {"other cloud and storage",
       {{"MURVEL_CLOUD_DOMAIN", "murvel.example"},
        {"MURVEL_OBJECT_STORAGE_DOMAIN", "storage.example"}},
       default_endpoint,
       kDefaultUpdateKey,
       "https://api.murvel.app",
       "https://b.s3.eu-1.storage.example/k",
       "https://b.s3.eu-1.amazonaws.com/k"},
      {"other tunnels",
       {{"MURVEL_TUNNEL_DOMAINS", "tunnel.example,t2.example,t3.example"}},
       default_endpoint,
       kDefaultUpdateKey,
       "https://api.murvel.app",
       "https://x.t3.example/",
       "https://x.ngrok.io/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = acl_test::load_real(true, c.env);
    EXPECT_EQ(config.deployment.update_endpoint, c.update_endpoint);
    EXPECT_EQ(config.deployment.update_pubkey, c.pubkey);
    EXPECT_EQ(config.deployment.api_base_url, c.api_base_url);
    // The updater plugin's JSON follows the resolved values, so its first endpoint and its pubkey
    // must match them.
    EXPECT_EQ(config.app.plugins.at("updater").at("endpoints")[0], c.update_endpoint);
    EXPECT_EQ(config.app.plugins.at("updater").at("pubkey"), c.pubkey);
    auto fetch = config.authority->authorize({"main", "app://localhost/", true}, "http", "fetch");
    ASSERT_TRUE(fetch.ok());
    EXPECT_TRUE(shell::acl::check_fetch_url(*fetch, c.fetch_allowed).ok()) << c.fetch_allowed;
    EXPECT_FALSE(shell::acl::check_fetch_url(*fetch, c.fetch_refused).ok()) << c.fetch_refused;
  }
}

// Each override is invalid on its own. The cases are a non-URL or ftp base, a file endpoint, a
// wildcard, path or port in a domain, and an empty item in the tunnel list. For speech-to-text,
// plain ws to a remote host is refused, and so is https, which is not a websocket scheme.
TEST(DeploymentSettings, RefusesOverridesThatWouldWidenOrBreakTheScopes) {
  const std::vector<std::map<std::string, std::string>> cases = {
      {{"MURVEL_API_BASE_URL", "not a url"}},
      {{"MURVEL_API_BASE_URL", "ftp://files.example"}},
      {{"MURVEL_UPDATE_ENDPOINT", "file:///tmp/latest.json"}},
      {{"MURVEL_CLOUD_DOMAIN", "*.example"}},
      {{"MURVEL_CLOUD_DOMAIN", "example.com/*"}},
      {{"MURVEL_OBJECT_STORAGE_DOMAIN", "evil.example:80"}},
      {{"MURVEL_TUNNEL_DOMAINS", "ok.example,,x.example"}},
      {{"MURVEL_SPEECH_TO_TEXT_URL", "ws://speech.example/v1/listen"}},
      {{"MURVEL_SPEECH_TO_TEXT_URL", "https://speech.example/v1/listen"}},
  };
  auto app = acl_test::config_json("app.json");
  for (const auto& env : cases) {
    // Every case has exactly one entry, so its first entry names the whole case.
    SCOPED_TRACE(env.begin()->first + "=" + env.begin()->second);
    EXPECT_FALSE(murvel::resolve_deployment_settings(app, testing_support::env_of(env)).ok());
  }
}

TEST(DeploymentSettings, SpeechToTextStreamIsSecureOrLocal) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string url, origin;
  };
  const std::vector<Case> cases = {
      {{}, "wss://api.deepgram.com/v1/listen", "wss://api.deepgram.com"},
      {{{"MURVEL_SPEECH_TO_TEXT_URL", "ws://127.0.0.1:9911/v1/listen"}},
       "ws://127.0.0.1:9911/v1/listen",
       "ws://127.0.0.1:9911"},
  };
  auto app = acl_test::config_json("app.json");
  for (const auto& c : cases) {
    auto settings = murvel::resolve_deployment_settings(app, testing_support::env_of(c.env));
    ASSERT_TRUE(settings.ok()) << c.url;
    EXPECT_EQ(settings->speech_to_text_url, c.url);
    EXPECT_EQ(settings->speech_to_text_origin, c.origin);
  }
}

TEST(DeploymentSettings, AnalyticsServiceIsAWebOriginThePolicyAdmits) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string origin;
  };
  const std::vector<Case> cases = {
      {{}, "https://analytics.murvel.app"},
      {{{"MURVEL_ANALYTICS_URL", "http://127.0.0.1:9911/analytics"}}, "http://127.0.0.1:9911"},
  };
  auto app = acl_test::config_json("app.json");
  for (const auto& c : cases) {
    auto settings = murvel::resolve_deployment_settings(app, testing_support::env_of(c.env));
    ASSERT_TRUE(settings.ok()) << c.origin;
    EXPECT_EQ(settings->analytics_origin, c.origin);
    // The origin must appear after a space and before ';', as a separate source item ending a
    // directive of the generated policy.
    EXPECT_NE(murvel::content_security_policy(*settings).find(" " + c.origin + ";"),
              std::string::npos);
  }
  // A javascript: URL is refused with a message naming the http(s) requirement.
  auto refused = murvel::resolve_deployment_settings(
      app, testing_support::env_of({{"MURVEL_ANALYTICS_URL", "javascript:alert(1)"}}));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("the analytics URL is not an http(s) URL"), std::string::npos);
}

// Real process variables are set because process_environment reads the actual environment; an
// empty value must read back as absent, like a name that was never set.
TEST(DeploymentSettings, ProcessEnvironmentTreatsEmptyAsUnset) {
  ::setenv("MURVEL_ACL_TEST_EMPTY", "", 1);
  ::setenv("MURVEL_ACL_TEST_SET", "value", 1);
  auto env = murvel::process_environment();
  EXPECT_FALSE(env("MURVEL_ACL_TEST_EMPTY").has_value());
  EXPECT_EQ(env("MURVEL_ACL_TEST_SET"), "value");
  EXPECT_FALSE(env("MURVEL_ACL_TEST_NEVER_SET").has_value());
}

TEST(DeploymentSettings, NamesEverySettingForThePlaceholders) {
  murvel::DeploymentSettings settings;
  settings.api_origin = "https://api.example";
  settings.tunnel_domains = {"t0.example", "t1.example"};
  // Keys are dotted names, and list settings get one indexed key per element, so two tunnel
  // domains yield indices 0 and 1 and nothing at index 2.
  auto values = murvel::deployment_placeholders(settings);
  EXPECT_EQ(values.at("deployment.apiOrigin"), "https://api.example");
  EXPECT_EQ(values.at("deployment.tunnelDomains[1]"), "t1.example");
  EXPECT_FALSE(values.contains("deployment.tunnelDomains[2]"));
}

}  // namespace
