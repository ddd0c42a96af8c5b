/*
 * Checks the capability set built from the real configuration. It checks which plugin commands are
 * granted and how many grant entries each command key carries per origin. It also checks how
 * authorize decides by window, origin and key, which merged scopes a granted call receives, and
 * how parse refuses damaged capability documents. The three tables below describe the expected
 * grants. The first test expands them into "plugin:<plugin>|<command>" keys and per-key counts,
 * and acl_test::load_real(development) supplies the development or release configuration that each
 * test compares against.
 */
#include "shell/acl/capability_set.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_env.hpp"
#include "test_support.hpp"

namespace {

using shell::Caller;

// The granted commands as the capability table lists them, plugin by plugin.
const std::map<std::string, std::vector<std::string>> kGrantedCommands = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
      "shell_version"}},
    {"autostart", {"disable", "enable", "is_enabled"}},
    {"clipboard-manager", {"read_text", "write_text"}},
    {"deep-link", {"get_current"}},
    {"dialog", {"ask", "confirm", "message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"fs",
     {"copy_file", "create", "exists", "ftruncate", "mkdir", "read", "read_dir", "read_file",
      "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "remove", "rename",
      "stat", "truncate", "write", "write_file", "write_text_file"}},
    {"http", {"fetch", "fetch_cancel", "fetch_read_body", "fetch_send"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"opener", {"open_path", "open_url", "reveal_item_in_dir"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
      "resolve_directory"}},
    {"process", {"restart"}},
    {"resources", {"close"}},
    {"shell", {"open"}},
    {"sql", {"close", "execute", "load", "select"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
      "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview",
     {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"available_monitors",
      "center",
      "close",
      "create",
      "current_monitor",
      "cursor_position",
      "get_all_windows",
      "hide",
      "inner_position",
      "inner_size",
      "internal_toggle_maximize",
      "is_always_on_top",
      "is_closable",
      "is_decorated",
      "is_enabled",
      "is_focused",
      "is_fullscreen",
      "is_maximizable",
      "is_maximized",
      "is_minimizable",
      "is_minimized",
      "is_resizable",
      "is_visible",
      "maximize",
      "minimize",
      "monitor_from_point",
      "outer_position",
      "outer_size",
      "primary_monitor",
      "scale_factor",
      "set_always_on_top",
      "set_focus",
      "set_fullscreen",
      "set_position",
      "set_size",
      "show",
      "start_dragging",
      "theme",
      "title",
      "unmaximize"}},
};

// Commands granted by more than one permission; every other one has exactly one.
const std::map<std::string, int> kPermissionCounts = {
    {"plugin:autostart|disable", 2},
    {"plugin:autostart|enable", 2},
    {"plugin:autostart|is_enabled", 2},
    {"plugin:dialog|save", 2},
    {"plugin:event|emit", 2},
    {"plugin:event|emit_to", 2},
    {"plugin:event|listen", 2},
    {"plugin:fs|exists", 2},
    {"plugin:fs|read_dir", 2},
    {"plugin:fs|read_text_file", 2},
    {"plugin:fs|remove", 2},
    {"plugin:fs|write", 2},
    {"plugin:fs|write_text_file", 2},
    {"plugin:http|fetch", 2},
    {"plugin:opener|reveal_item_in_dir", 2},
    {"plugin:path|basename", 2},
    {"plugin:path|dirname", 2},
    {"plugin:path|extname", 2},
    {"plugin:path|is_absolute", 2},
    {"plugin:path|join", 2},
    {"plugin:path|normalize", 2},
    {"plugin:path|resolve", 2},
    {"plugin:path|resolve_directory", 2},
    {"plugin:shell|open", 2},
    {"plugin:updater|check", 2},
    {"plugin:updater|download_and_install", 2},
    {"plugin:window|available_monitors", 2},
    {"plugin:window|current_monitor", 2},
    {"plugin:window|inner_position", 2},
    {"plugin:window|inner_size", 2},
    {"plugin:window|is_fullscreen", 2},
    {"plugin:window|is_maximized", 2},
    {"plugin:window|is_visible", 2},
    {"plugin:window|outer_position", 2},
    {"plugin:window|outer_size", 2},
    {"plugin:window|primary_monitor", 2},
    {"plugin:fs|mkdir", 3},
};

// Scope ids per permission of the scoped commands; 0 stands for "no scope".
const std::map<std::string, std::multiset<std::uint64_t>> kScopesPerPermission = {
    {"plugin:opener|open_path", {1}},
    {"plugin:opener|reveal_item_in_dir", {0, 2}},
    {"plugin:http|fetch", {0, 3}},
};

// For each build flavour, the grant map must hold exactly the tabled keys, and each key's list
// must hold one entry per permission and origin. For example, plugin:fs|mkdir has 3 permissions,
// so it has 3 entries in release and 3 × 2 = 6 in development, while an untabled key such as
// plugin:fs|stat has 1 and 2.
TEST(CapabilitySet, GrantsExactlyTheTableInBothBuilds) {
  for (bool development : {true, false}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    auto config = acl_test::load_real(development);
    const auto& grants = config.authority->grants();
    // Development grants come from two origins, the local app and the dev server, and release
    // grants from the local app only, so every per-key count scales by this factor.
    const std::size_t origins = development ? 2 : 1;

    std::set<std::string> expected_keys;
    for (const auto& [plugin, commands] : kGrantedCommands)
      for (const auto& command : commands) expected_keys.insert("plugin:" + plugin + "|" + command);
    // The plugin lists add up to 7+3+2+1+5+4+18+4+5+22+3+8+1+1+1+4+11+4+4+40 = 148. This assertion
    // catches a miscounted or duplicated table entry before the set comparison, because duplicates
    // would collapse in the set.
    ASSERT_EQ(expected_keys.size(), 148u);
    std::set<std::string> actual_keys;
    for (const auto& [key, list] : grants) actual_keys.insert(key);
    EXPECT_EQ(actual_keys, expected_keys);

    for (const auto& [key, list] : grants) {
      SCOPED_TRACE(key);
      auto counted = kPermissionCounts.find(key);
      // Keys missing from kPermissionCounts are granted by exactly one permission.
      std::size_t permissions = counted == kPermissionCounts.end() ? 1 : counted->second;
      // ASSERT ends this key's checks on a length mismatch, because the remote and scope counts
      // below assume this length.
      ASSERT_EQ(list.size(), permissions * origins);

      std::multiset<std::uint64_t> scope_ids;
      std::size_t remote = 0;
      for (const auto& grant : list) {
        // Every entry, local or remote, is limited to the same three window labels in this order.
        EXPECT_EQ(grant.windows, (std::vector<std::string>{"main", "notification", "overlay"}));
        // Remote entries are only counted and checked for the dev server's URL. Local entries feed
        // the scope multiset instead, with an absent scope id recorded as 0, so the multiset is
        // the same in both builds.
        if (grant.remote_origin) {
          ++remote;
          EXPECT_EQ(grant.remote_origin->text(), "http://localhost:1420");
        } else {
          scope_ids.insert(grant.scope_id.value_or(0));
        }
      }
      // Only development builds carry remote entries, exactly one per permission, so release
      // builds must have none.
      EXPECT_EQ(remote, development ? permissions : 0u);
      // Scoped keys take their ids from kScopesPerPermission; unscoped keys expect one 0 per
      // permission. For example, plugin:http|fetch has 2 permissions, so its local ids must be {0,
      // 3}, and plugin:path|join must be {0, 0}.
      auto scoped = kScopesPerPermission.find(key);
      std::multiset<std::uint64_t> expected_ids;
      if (scoped != kScopesPerPermission.end())
        expected_ids = scoped->second;
      else
        for (std::size_t i = 0; i < permissions; ++i) expected_ids.insert(0);
      EXPECT_EQ(scope_ids, expected_ids);
    }
  }
}

// Selects which of three fixed caller URLs the caller helper builds.
enum class Origin { Local, DevServer, Foreign };

// Builds a Caller from a window label, a page URL and a flag that is true only for the app-scheme
// local page and false for the two http(s) origins. The trailing return gives a default Caller for
// values outside the enum.
Caller caller(const std::string& window, Origin origin) {
  switch (origin) {
    case Origin::Local:
      return {window, "app://localhost/index.html", true};
    case Origin::DevServer:
      return {window, "http://localhost:1420/#/app", false};
    case Origin::Foreign:
      return {window, "https://evil.example/index.html", false};
  }
  return {};
}

// Each case fixes the window, origin, command key and build flavour, and says whether authorize
// must allow it. The refused cases cover windows not in the grant list (including "main-2" and the
// case-different "Main"), commands no permission grants, an unknown plugin prefix, the dev server
// in a release build, and a foreign origin in either build.
TEST(CapabilitySet, AuthorizesByWindowOriginAndKey) {
  struct Case {
    std::string window;
    Origin origin;
    std::string plugin, command;
    bool development;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"main", Origin::Local, "fs", "read_file", false, true},
      {"overlay", Origin::Local, "window", "start_dragging", false, true},
      {"notification", Origin::Local, "event", "listen", false, true},
      {"main", Origin::Local, "sql", "select", true, true},
      {"popup", Origin::Local, "event", "listen", true, false},
      {"auto_record_popup", Origin::Local, "window", "start_dragging", true, false},
      {"main-2", Origin::Local, "fs", "read_file", true, false},
      {"Main", Origin::Local, "fs", "read_file", true, false},
      {"main", Origin::Local, "fs", "copy_dir", true, false},
      {"main", Origin::Local, "window", "set_title", true, false},
      {"main", Origin::Local, "shell", "execute", true, false},
      {"main", Origin::Local, "notfs", "read_file", true, false},
      {"main", Origin::DevServer, "fs", "read_file", true, true},
      {"overlay", Origin::DevServer, "event", "emit_to", true, true},
      {"main", Origin::DevServer, "fs", "read_file", false, false},
      {"main", Origin::Foreign, "fs", "read_file", true, false},
      {"main", Origin::Foreign, "event", "listen", false, false},
  };
  // Both configurations are loaded once and shared by all cases, because authorize only reads
  // them.
  auto development = acl_test::load_real(true);
  auto release = acl_test::load_real(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window + " " + c.plugin + "|" + c.command +
                 (c.development ? " dev" : " release"));
    // The case's flavour selects which loaded authority answers.
    const auto& authority = c.development ? *development.authority : *release.authority;
    auto grant = authority.authorize(caller(c.window, c.origin), c.plugin, c.command);
    EXPECT_EQ(grant.ok(), c.allowed);
    // A refusal must name the full key in a fixed sentence, such as "Command plugin:fs|copy_dir
    // not allowed by ACL".
    if (!c.allowed) {
      EXPECT_EQ(grant.error(),
                "Command plugin:" + c.plugin + "|" + c.command + " not allowed by ACL");
    }
  }
}

// Unlike the other loads in these tests, this one passes no third argument and an empty
// environment, so the result follows the SHELL_DEV_ORIGINS compile-time switch. With the switch
// defined, the dev server is granted and dev_url is set; without it, the grant fails and dev_url
// stays empty.
TEST(CapabilitySet, DevelopmentServerFollowsTheBuildFlavour) {
  std::string app = acl_test::config_text("app.json");
  std::string capabilities = acl_test::config_text("capabilities.json");
  std::string scopes = acl_test::config_text("scopes.json");
  auto config =
      murvel::load_app_configuration({app, capabilities, scopes}, testing_support::env_of({}));
  // The error text is streamed so a failed load shows why.
  ASSERT_TRUE(config.ok()) << config.error();
  auto grant = config->authority->authorize(caller("main", Origin::DevServer), "fs", "read_file");
#ifdef SHELL_DEV_ORIGINS
  EXPECT_TRUE(grant.ok());
  EXPECT_EQ(config->app.dev_url, "http://localhost:1420/");
#else
  EXPECT_FALSE(grant.ok());
  EXPECT_FALSE(config->app.dev_url.has_value());
#endif
}

// For a local caller in the main window, a granted call carries the allow lists of its command
// scope and its global scope after merging, and each case pins both sizes. For example, http|fetch
// has 9 command entries in development and 4 in release, so development adds 5. The fs commands
// carry only the 63 global entries, and window|close carries none.
TEST(CapabilitySet, HandsThePluginItsMergedScopes) {
  struct Case {
    std::string plugin, command;
    bool development;
    std::size_t command_entries, global_entries;
  };
  const std::vector<Case> cases = {
      {"http", "fetch", true, 9, 0},
      {"http", "fetch", false, 4, 0},
      {"http", "fetch_send", true, 0, 0},
      {"fs", "read_file", true, 0, 63},
      {"fs", "mkdir", false, 0, 63},
      {"opener", "open_path", true, 61, 5},
      {"opener", "reveal_item_in_dir", true, 6, 5},
      {"opener", "open_url", true, 0, 5},
      {"opener", "open_url", false, 0, 4},
      {"window", "close", true, 0, 0},
  };
  auto development = acl_test::load_real(true);
  auto release = acl_test::load_real(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plugin + "|" + c.command);
    const auto& authority = c.development ? *development.authority : *release.authority;
    auto grant = authority.authorize(caller("main", Origin::Local), c.plugin, c.command);
    // ASSERT is needed because the size checks dereference the grant, which is valid only on
    // success.
    ASSERT_TRUE(grant.ok()) << grant.error();
    EXPECT_EQ(grant->command.allow.size(), c.command_entries);
    EXPECT_EQ(grant->global.allow.size(), c.global_entries);
  }
}

// Each case damages one part of the real capabilities document, and parsing must fail with an
// error naming both the file and a case-specific part. The parts are a JSON pointer such as
// "/permissions/0/scope" or a phrase such as "exactly one" or "unknown member".
TEST(CapabilitySet, RefusesMalformedDocuments) {
  struct Case {
    std::string name;
    std::function<void(nlohmann::json&)> change;
    std::string error_part;
  };
  const std::vector<Case> cases = {
      {"unknown scope id", [](auto& j) { j["permissions"][0]["scope"] = 7; },
       "/permissions/0/scope"},
      {"no windows", [](auto& j) { j.erase("windows"); }, "missing member \"windows\""},
      {"empty windows", [](auto& j) { j["windows"] = nlohmann::json::array(); }, "no windows"},
      {"both origins", [](auto& j) { j["origins"][1]["remote"] = "http://x"; }, "exactly one"},
      {"bad remote", [](auto& j) { j["origins"][0]["remote"] = "localhost"; }, "/origins/0/remote"},
      {"command not text", [](auto& j) { j["permissions"][0]["commands"]["app"][0] = 1; },
       "/permissions/0/commands/app/0: expected a string"},
      {"misspelt member", [](auto& j) { j["permissions"][0]["scopes"] = 1; }, "unknown member"},
  };
  // The capability parser resolves scope ids against a scope set, so the real scopes document is
  // parsed first with the development deployment's placeholders. This is also why an id absent
  // from that set, such as 7, is refused.
  auto scopes = shell::acl::parse_scope_set(
      acl_test::config_json("scopes.json"),
      murvel::deployment_placeholders(acl_test::load_real(true).deployment), true);
  // Without a valid scope set, none of the capability failures below would mean anything.
  ASSERT_TRUE(scopes.ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy of the document is taken for each case, so each failure comes from that case's
    // single edit alone.
    auto document = acl_test::config_json("capabilities.json");
    c.change(document);
    auto parsed = shell::acl::CapabilitySet::parse(document, *scopes, true);
    ASSERT_FALSE(parsed.ok());
    // Every refusal must mention config/capabilities.json, so the user can tell which document to
    // fix.
    EXPECT_NE(parsed.error().find("config/capabilities.json"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find(c.error_part), std::string::npos) << parsed.error();
  }
}

}  // namespace
