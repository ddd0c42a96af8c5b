#include "shell/acl/scope_set.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace {

std::vector<std::string> values(const std::vector<nlohmann::json>& entries, const char* kind) {
  std::vector<std::string> out;
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.size(), 1u) << entry.dump();
    out.push_back(entry.at(kind).get<std::string>());
  }
  return out;
}

std::vector<std::string> recorder_drives() {
  return {"/Volumes/MURVEL",     "/Volumes/MURVEL/**/*",
          "/media/MURVEL",       "/media/MURVEL/**/*",
          "/media/*/MURVEL",     "/media/*/MURVEL/**/*",
          "/run/media/MURVEL",   "/run/media/MURVEL/**/*",
          "/run/media/*/MURVEL", "/run/media/*/MURVEL/**/*",
          "/mnt/MURVEL",         "/mnt/MURVEL/**/*"};
}

std::vector<std::string> drive_letters() {
  std::vector<std::string> out;
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    out.push_back(std::string(1, letter) + ":/");
    out.push_back(std::string(1, letter) + ":/**/*");
  }
  return out;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(ScopeSet, HoldsTheListsInTheirOrder) {
  const std::vector<std::string> product_urls = {
      "https://*.s3.*.amazonaws.com/*", "https://s3.*.amazonaws.com/*", "https://api.murvel.app/*",
      "https://*.murvel.app/*"};
  const std::vector<std::string> development_urls = {
      "http://localhost:8000/*", "http://localhost:*", "https://*.ngrok-free.app/*",
      "https://*.ngrok.io/*", "https://*.ngrok.app/*"};

  for (bool development : {true, false}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    auto scopes = acl_test::load_real(development).authority->scopes();
    ASSERT_EQ(scopes.global.size(), 2u);
    ASSERT_EQ(scopes.command.size(), 3u);

    auto fs = values(scopes.global.at("fs").allow, "path");
    EXPECT_EQ(fs.size(), 63u);
    EXPECT_EQ(fs, joined({{"$TEMP", "$TEMP/*", "$APPDATA", "$APPDATA/**"},
                          recorder_drives(),
                          drive_letters(),
                          {"$DOWNLOAD/*"}}));
    // A backend run on this machine hands out sign-in pages on its own port.
    const std::vector<std::string> opener_urls = {"mailto:*", "tel:*", "http://*", "https://*"};
    EXPECT_EQ(values(scopes.global.at("opener").allow, "url"),
              development ? joined({opener_urls, {"http://127.0.0.1:*"}}) : opener_urls);

    auto open_path = values(scopes.command.at(1).allow, "path");
    EXPECT_EQ(open_path.size(), 61u);
    EXPECT_EQ(
        open_path,
        joined(
            {{"$TEMP/*"}, recorder_drives(), drive_letters(), {"$DOWNLOAD/*", "$DOWNLOAD/**/*"}}));
    EXPECT_EQ(values(scopes.command.at(2).allow, "path"),
              (std::vector<std::string>{"$DOWNLOAD/*", "$DOWNLOAD/**/*", "$DESKTOP/*",
                                        "$DESKTOP/**/*", "$APPDATA/*", "$APPDATA/**/*"}));
    EXPECT_EQ(values(scopes.command.at(3).allow, "url"),
              development ? joined({product_urls, development_urls}) : product_urls);

    for (const auto& [id, scope] : scopes.command) EXPECT_TRUE(scope.deny.empty());
    for (const auto& [plugin, scope] : scopes.global) EXPECT_TRUE(scope.deny.empty());
  }
}

TEST(ScopeSet, RefusesMalformedDocuments) {
  struct Case {
    std::string name;
    std::function<void(nlohmann::json&)> change;
    std::string error_part;
  };
  const std::vector<Case> cases = {
      {"path and url", [](auto& j) { j["global"]["fs"]["allow"][0]["url"] = "https://x/*"; },
       "/global/fs/allow/0: expected exactly one"},
      {"unknown list", [](auto& j) { j["global"]["fs"]["allow"][4]["list"] = "nope"; },
       "no list named \"nope\""},
      {"relative path", [](auto& j) { j["global"]["fs"]["allow"][0]["path"] = "tmp/*"; },
       "not absolute"},
      {"unknown variable", [](auto& j) { j["global"]["fs"]["allow"][0]["path"] = "$HOME/*"; },
       "unknown variable"},
      {"bad url pattern", [](auto& j) { j["command"]["3"]["allow"][0]["url"] = "https//x"; },
       "/command/3/allow/0/url"},
      {"unknown placeholder",
       [](auto& j) { j["command"]["3"]["allow"][0]["url"] = "https://${deployment.nope}/*"; },
       "unknown placeholder"},
      {"tunnel index out of range",
       [](auto& j) {
         j["command"]["3"]["allow"][0]["url"] = "https://*.${deployment.tunnelDomains[3]}/*";
       },
       "unknown placeholder"},
      {"scope id not a number", [](auto& j) { j["command"]["three"] = j["command"]["3"]; },
       "not an unsigned integer"},
      {"scope id twice", [](auto& j) { j["command"]["03"] = j["command"]["3"]; }, "given twice"},
      {"no allow list", [](auto& j) { j["global"]["fs"].erase("allow"); },
       "missing member \"allow\""},
  };
  auto placeholders = murvel::deployment_placeholders(acl_test::load_real(true).deployment);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = acl_test::config_json("scopes.json");
    c.change(document);
    auto parsed = shell::acl::parse_scope_set(document, placeholders, true);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("config/scopes.json"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find(c.error_part), std::string::npos) << parsed.error();
  }
}

}  // namespace
