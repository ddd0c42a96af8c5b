#include "shell/acl/config_json.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/acl/configuration.hpp"
#include "shell/acl/plugin_scope_checks.hpp"
#include "test_env.hpp"
#include "test_support.hpp"

namespace {

constexpr const char* kDefaultUpdateKey =
    "dXNTYW1wbGVLZXlGb3JUZXN0aW5nT25seQpSV1R6OXhMcTJ2TjhiUTVtSzF3WTRjSDdqRDNmRzZzQTBlVTlyWDJ6TDVuUD"
    "hr"
    "VjF0QzRiWTdqTTBkRzNoUzZmUjlxVzJlQjV1SzhtTjF4WjRyVjdrVQ==";

TEST(AppConfig, CarriesIdentityWindowAndPluginSettings) {
  auto config = acl_test::load_real(false);
  EXPECT_EQ(config.app.product_name, "Murvel");
  EXPECT_EQ(config.app.version, MURVEL_VERSION);
  EXPECT_EQ(config.app.identifier, "com.darnwick.murvel-desktop-app");
  EXPECT_EQ(config.app.asset_scheme, "app");
  EXPECT_FALSE(config.app.dev_url.has_value());
  EXPECT_EQ(acl_test::load_real(true).app.dev_url, "http://localhost:1420/");

  ASSERT_EQ(config.app.windows.size(), 1u);
  const auto& main = config.app.windows[0];
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.page, "index.html");
  EXPECT_EQ(main.title, "");
  EXPECT_EQ(main.width, 1186);
  EXPECT_EQ(main.height, 800);
  EXPECT_EQ(main.min_width, 1186);
  EXPECT_EQ(main.min_height, 800);
  EXPECT_FALSE(main.x.has_value());
  EXPECT_TRUE(main.decorations);
  EXPECT_TRUE(main.resizable);
  EXPECT_TRUE(main.drag_drop);
  EXPECT_TRUE(main.visible);
  EXPECT_FALSE(main.transparent);
  EXPECT_FALSE(main.always_on_top);

  ASSERT_EQ(config.app.plugins.size(), 3u);
  EXPECT_EQ(config.app.plugins.at("deep-link"),
            nlohmann::json::parse(R"({"desktop":{"schemes":["murvel"]}})"));
  EXPECT_EQ(config.app.plugins.at("sql"),
            nlohmann::json::parse(R"({"preload":["sqlite:murvel.db"]})"));
  const auto& updater = config.app.plugins.at("updater");
  ASSERT_EQ(updater.at("endpoints").size(), 1u);
  std::string endpoint = updater.at("endpoints")[0];
  EXPECT_TRUE(endpoint.starts_with("https://")) << endpoint;
  EXPECT_TRUE(endpoint.ends_with("/latest-{{target}}-{{arch}}.json")) << endpoint;
  EXPECT_EQ(updater.at("pubkey"), kDefaultUpdateKey);

  EXPECT_EQ(config.package.name, "Murvel");
  EXPECT_EQ(config.package.version.major, 0u);
  EXPECT_EQ(config.package.version.minor, 3u);
  EXPECT_EQ(config.package.version.patch, 33u);
  EXPECT_EQ(config.package.authors, std::vector<std::string>{"you"});
  EXPECT_EQ(config.package.description, "Murvel - Voice Recording & Transcription App");
  EXPECT_EQ(config.package.package_name, "murvel-desktop-app");
}

TEST(AppConfig, MalformedDocumentsEndTheStartWithAClearError) {
  struct Case {
    std::string name;
    std::string document;  // which one is broken
    std::function<void(std::string&)> break_it;
    std::string error_part;
  };
  auto edit_json = [](std::function<void(nlohmann::json&)> change) {
    return [change](std::string& text) {
      auto json = nlohmann::json::parse(text);
      change(json);
      text = json.dump();
    };
  };
  const std::vector<Case> cases = {
      {"truncated app", "app", [](std::string& t) { t.resize(t.size() / 2); },
       "config/app.json: not valid JSON"},
      {"empty scopes", "scopes", [](std::string& t) { t.clear(); },
       "config/scopes.json: not valid JSON"},
      {"trailing comma", "capabilities", [](std::string& t) { t.insert(t.rfind('}'), ",}"); },
       "config/capabilities.json: not valid JSON"},
      {"no product name", "app", edit_json([](auto& j) { j.erase("productName"); }),
       "config/app.json: /: missing member \"productName\""},
      {"width as text", "app", edit_json([](auto& j) { j["app"]["windows"][0]["width"] = "1186"; }),
       "/app/windows/0/width: expected a number"},
      {"negative height", "app", edit_json([](auto& j) { j["app"]["windows"][0]["height"] = -1; }),
       "/app/windows/0/height"},
      {"misspelt window field", "app",
       edit_json([](auto& j) { j["app"]["windows"][0]["minwidth"] = 10; }),
       "unknown member \"minwidth\""},
      {"no window label", "app", edit_json([](auto& j) { j["app"]["windows"][0].erase("label"); }),
       "missing member \"label\""},
      {"short version", "app", edit_json([](auto& j) { j["version"] = "0.3"; }), "/version"},
      {"identifier with a path", "app", edit_json([](auto& j) { j["identifier"] = "../evil"; }),
       "/identifier"},
      {"asset scheme http", "app", edit_json([](auto& j) { j["app"]["assetScheme"] = "https"; }),
       "/app/assetScheme"},
      {"no plugins", "app", edit_json([](auto& j) { j.erase("plugins"); }),
       "missing member \"plugins\""},
      {"unknown placeholder", "app",
       edit_json([](auto& j) { j["plugins"]["updater"]["pubkey"] = "${deployment.signingKey}"; }),
       "/plugins/updater"},
      {"no deployment section", "app", edit_json([](auto& j) { j.erase("deployment"); }),
       "missing member \"deployment\""},
      {"update endpoint not a URL", "app",
       edit_json([](auto& j) { j["deployment"]["updateEndpoint"] = "releases/latest.json"; }),
       "update endpoint"},
      {"no author list", "app", edit_json([](auto& j) { j["package"]["authors"] = "you"; }),
       "/package/authors: expected an array"},
      {"number out of range", "app",
       [](std::string& t) { t.insert(t.find("\"width\":") + 8, "1e400, \"x\": "); },
       "config/app.json: not valid JSON"},
      {"nested too deep", "scopes",
       [](std::string& t) { t = std::string(100000, '[') + std::string(100000, ']'); },
       "config/scopes.json: not valid JSON: nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> texts = {
        {"app", acl_test::config_text("app.json")},
        {"capabilities", acl_test::config_text("capabilities.json")},
        {"scopes", acl_test::config_text("scopes.json")}};
    c.break_it(texts.at(c.document));
    auto loaded = shell::acl::load_configuration(
        {texts.at("app"), texts.at("capabilities"), texts.at("scopes")},
        testing_support::env_of({}), true);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.error_part), std::string::npos) << loaded.error();
  }
}

TEST(DeploymentSettings, EnvironmentOverridesTheConfiguredDefaults) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> env;
    std::string update_endpoint, pubkey, api_base_url, fetch_allowed, fetch_refused;
  };
  const std::string default_endpoint =
      "https://murvel-releases.s3.amazonaws.com/latest-{{target}}-{{arch}}.json";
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
    EXPECT_EQ(config.app.plugins.at("updater").at("endpoints")[0], c.update_endpoint);
    EXPECT_EQ(config.app.plugins.at("updater").at("pubkey"), c.pubkey);
    auto fetch = config.authority->authorize({"main", "app://localhost/", true}, "http", "fetch");
    ASSERT_TRUE(fetch.ok());
    EXPECT_TRUE(shell::acl::check_fetch_url(*fetch, c.fetch_allowed).ok()) << c.fetch_allowed;
    EXPECT_FALSE(shell::acl::check_fetch_url(*fetch, c.fetch_refused).ok()) << c.fetch_refused;
  }
}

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
    SCOPED_TRACE(env.begin()->first + "=" + env.begin()->second);
    EXPECT_FALSE(shell::acl::resolve_deployment_settings(app, testing_support::env_of(env)).ok());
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
    auto settings = shell::acl::resolve_deployment_settings(app, testing_support::env_of(c.env));
    ASSERT_TRUE(settings.ok()) << c.url;
    EXPECT_EQ(settings->speech_to_text_url, c.url);
    EXPECT_EQ(settings->speech_to_text_origin, c.origin);
  }
}

TEST(DeploymentSettings, ProcessEnvironmentTreatsEmptyAsUnset) {
  ::setenv("MURVEL_ACL_TEST_EMPTY", "", 1);
  ::setenv("MURVEL_ACL_TEST_SET", "value", 1);
  auto env = shell::acl::process_environment();
  EXPECT_FALSE(env("MURVEL_ACL_TEST_EMPTY").has_value());
  EXPECT_EQ(env("MURVEL_ACL_TEST_SET"), "value");
  EXPECT_FALSE(env("MURVEL_ACL_TEST_NEVER_SET").has_value());
}

TEST(SemanticVersion, AcceptsOnlyThreeNumbers) {
  struct Case {
    std::string text;
    bool ok;
  };
  const std::vector<Case> cases = {{"0.3.33", true},    {"10.0.1", true}, {"0.3", false},
                                   {"0.3.33.1", false}, {"0.3.x", false}, {"01.3.3", false},
                                   {"0..3", false},     {"", false},      {"0.3.33-beta", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shell::acl::parse_semantic_version(c.text).ok(), c.ok);
  }
}

}  // namespace
