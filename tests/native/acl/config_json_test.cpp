/*
 * Checks loading of the three configuration texts (app, capabilities and scopes). The real app
 * document must yield the expected identity, main window, plugin and package settings. Any of many
 * kinds of damage to one text must stop loading with an error naming that file and the faulty
 * location. Semantic versions must be exactly three plain numbers. The malformed-document test
 * works on raw text, so both JSON syntax errors and schema errors go through
 * murvel::load_app_configuration.
 */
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

// The updater public key the app document must carry; it is compared byte for byte and never
// interpreted here.
constexpr const char* kDefaultUpdateKey =
    "dXNTYW1wbGVLZXlGb3JUZXN0aW5nT25seQpSV1R6OXhMcTJ2TjhiUTVtSzF3WTRjSDdqRDNmRzZzQTBlVTlyWDJ6TDVuUD"
    "hr"
    "VjF0QzRiWTdqTTBkRzNoUzZmUjlxVzJlQjV1SzhtTjF4WjRyVjdrVQ==";

// Reads the release configuration, except for the one dev_url check, which loads the development
// flavour to show that only it sets a dev URL. The expected version comes from a build-time macro,
// so the test follows version bumps without edits.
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
  // The window title is the empty string rather than absent, and x has no value, so placement is
  // left to the platform.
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

  // Exactly three plugin sections exist. Two are compared as parsed JSON, so key order and spacing
  // in the file do not matter.
  ASSERT_EQ(config.app.plugins.size(), 3u);
  EXPECT_EQ(config.app.plugins.at("deep-link"),
            nlohmann::json::parse(R"({"desktop":{"schemes":["murvel"]}})"));
  EXPECT_EQ(config.app.plugins.at("sql"),
            nlohmann::json::parse(R"({"preload":["sqlite:murvel.db"]})"));
  const auto& updater = config.app.plugins.at("updater");
  ASSERT_EQ(updater.at("endpoints").size(), 1u);
  // Only the scheme and the path suffix are checked, so the endpoint host can change freely, while
  // the {{target}} and {{arch}} placeholders must stay unexpanded in the loaded value.
  std::string endpoint = updater.at("endpoints")[0];
  EXPECT_TRUE(endpoint.starts_with("https://")) << endpoint;
  EXPECT_TRUE(endpoint.ends_with("/latest-{{target}}-{{arch}}.json")) << endpoint;
  EXPECT_EQ(updater.at("pubkey"), kDefaultUpdateKey);

  // The package version is held as separate numbers, so "0.3.33" must split into 0, 3 and 33.
  EXPECT_EQ(config.package.name, "Murvel");
  EXPECT_EQ(config.package.version.major, 0u);
  EXPECT_EQ(config.package.version.minor, 3u);
  EXPECT_EQ(config.package.version.patch, 33u);
  EXPECT_EQ(config.package.authors, std::vector<std::string>{"you"});
  EXPECT_EQ(config.package.description, "Murvel - Voice Recording & Transcription App");
  EXPECT_EQ(config.package.package_name, "murvel-desktop-app");
}

// Each case damages one of the three texts, either by raw string edits for syntax errors or
// through edit_json for schema errors. It then loads all three and expects the error to contain
// the case's fragment, which includes the file name wherever the file matters.
TEST(AppConfig, MalformedDocumentsEndTheStartWithAClearError) {
  struct Case {
    std::string name;
    std::string document;  // which one is broken
    std::function<void(std::string&)> break_it;
    std::string error_part;
  };
  // Turns a JSON edit into a text edit by parsing, changing and dumping again. It only works on
  // texts that are valid JSON to begin with, which all three real documents are.
  auto edit_json = [](std::function<void(nlohmann::json&)> change) {
    return [change](std::string& text) {
      auto json = nlohmann::json::parse(text);
      change(json);
      text = json.dump();
    };
  };
  // Some edits need working through. The trailing-comma edit inserts ",}" before the last '}',
  // leaving a comma directly before a closing brace. The out-of-range edit turns the first width
  // into 1e400, beyond a double's range, and hands the old value to a new "x" key. The nesting
  // edit builds 100000 open and close brackets to reach the 64-level limit.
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
      {"unknown section", "app", edit_json([](auto& j) { j["deploy"] = j["deployment"]; }),
       "unknown member \"deploy\""},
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
    // Only the document named by the case is changed; the other two stay valid, so the error must
    // come from the damaged one.
    c.break_it(texts.at(c.document));
    // All cases load with an empty environment and true as the third argument, so the same path
    // runs for every kind of damage.
    auto loaded = murvel::load_app_configuration(
        {texts.at("app"), texts.at("capabilities"), texts.at("scopes")},
        testing_support::env_of({}), true);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.error_part), std::string::npos) << loaded.error();
  }
}

// Only major.minor.patch made of decimal digits is accepted. Two or four parts, a non-digit part,
// a leading zero as in "01", an empty part, the empty string and a pre-release suffix are all
// refused.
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
