/*
 * Tests the XDG autostart entry. It covers quoting the executable for the Exec line, writing and
 * removing the entry, reading an entry the user switched off, reporting write failures, finding
 * the entry location from environment lookups, and the plugin commands that switch the entry for
 * the running app. The fixture puts everything under a config folder inside a temporary folder
 * that does not exist yet, so enabling must create it.
 */
#include "shell/plugins/autostart/xdg_autostart.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fake_app.hpp"
#include "shell/plugins/autostart/autostart_plugin.hpp"
#include "temp_folder.hpp"
#include "test_env.hpp"

namespace fs = std::filesystem;

namespace {

TEST(DesktopExecArgument, QuotesAndEscapesWhatTheFormatReserves) {
  // Plain paths stay bare, and a space or single quote forces double quotes. Inside quotes, a
  // double quote, dollar sign, backtick or backslash gets a backslash, and that backslash is
  // doubled again by the entry's own string escaping, so the quote in a"b ends up after two
  // backslashes. A percent sign is doubled without quoting, and a newline cannot be written,
  // giving nullopt.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"/usr/bin/murvel", "/usr/bin/murvel"},
      {"/opt/My Apps/murvel", "\"/opt/My Apps/murvel\""},
      {"/opt/a\"b/murvel", R"("/opt/a\\"b/murvel")"},
      {"/opt/$HOME/murvel", R"("/opt/\\$HOME/murvel")"},
      {"/opt/a`b`/murvel", R"("/opt/a\\`b\\`/murvel")"},
      {"/opt/a\\b/murvel", R"("/opt/a\\\\b/murvel")"},
      {"/opt/100%/murvel", "/opt/100%%/murvel"},
      {"/opt/it's/murvel", "\"/opt/it's/murvel\""},
      {"/opt/a\nb/murvel", std::nullopt},
  };
  for (const auto& [path, argument] : cases)
    EXPECT_EQ(shell::desktop_exec_argument(path), argument) << path;
}

class XdgAutostartTest : public testing::Test {
 protected:
  fs::path entry() const { return root_ / "autostart" / "com.example.app.desktop"; }
  // The path contains a space, so the expected Exec value is quoted.
  shell::XdgAutostart autostart() const { return {entry(), "Murvel", "/opt/My Apps/murvel"}; }
  std::string read_entry() const {
    std::ostringstream text;
    text << std::ifstream(entry()).rdbuf();
    return text.str();
  }

  testing_support::TempFolder temp_;
  // The config home, not yet there.
  fs::path root_ = temp_.path() / "config";
};

TEST_F(XdgAutostartTest, EnableWritesTheEntryAndDisableRemovesIt) {
  auto autostart = this->autostart();
  EXPECT_FALSE(*autostart.is_enabled());
  ASSERT_TRUE(autostart.enable());
  EXPECT_TRUE(*autostart.is_enabled());
  // The whole file text is compared, so an added key or a changed order breaks this.
  EXPECT_EQ(read_entry(),
            "[Desktop Entry]\nType=Application\nName=Murvel\nExec=\"/opt/My "
            "Apps/murvel\"\nTerminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
  EXPECT_EQ(fs::directory_iterator(entry().parent_path())->path(),
            entry());  // no partial file left
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(*autostart.is_enabled());
  // Disabling an entry that is already gone still succeeds.
  EXPECT_TRUE(autostart.disable());
}

TEST_F(XdgAutostartTest, AnEntrySwitchedOffByTheUserCountsAsDisabledUntilEnabled) {
  // Hidden=true, or X-GNOME-Autostart-enabled=false with spaces allowed around the equals sign,
  // switches the entry off only inside the Desktop Entry group; the same key in another group is
  // ignored. Each case is followed by enable, which must turn even a switched-off entry back on.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"[Desktop Entry]\nExec=murvel\n", true},
      {"[Desktop Entry]\nExec=murvel\nHidden=true\n", false},
      {"[Desktop Entry]\nExec=murvel\nX-GNOME-Autostart-enabled = false\n", false},
      {"[Desktop Entry]\nExec=murvel\nHidden=false\n", true},
      {"[Desktop Entry]\nExec=murvel\n[Desktop Action quit]\nHidden=true\n", true},
  };
  auto autostart = this->autostart();
  for (const auto& [text, enabled] : cases) {
    fs::create_directories(entry().parent_path());
    std::ofstream(entry()) << text;
    EXPECT_EQ(*autostart.is_enabled(), enabled) << text;
    ASSERT_TRUE(autostart.enable());
    EXPECT_TRUE(*autostart.is_enabled()) << text;
  }
}

TEST_F(XdgAutostartTest, FailuresAreReportedNotSwallowed) {
  fs::create_directories(root_);
  // A regular file takes the autostart folder's place, so the folder cannot be created.
  std::ofstream(root_ / "autostart") << "a file where the folder belongs";
  auto autostart = this->autostart();
  auto enabled = autostart.enable();
  ASSERT_FALSE(enabled);
  // The error text must include the path that could not be used.
  EXPECT_NE(enabled.error().find((root_ / "autostart").string()), std::string::npos)
      << enabled.error();
  // A failed enable leaves nothing that reads as enabled.
  EXPECT_FALSE(*autostart.is_enabled());
}

TEST_F(XdgAutostartTest, EntryLivesInTheConfigHomeNamedAfterTheIdentifier) {
  // Stands in for the environment: only the names it knows return a value.
  auto env = [this](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "HOME") return "/home/someone";
    if (std::string(name) == "XDG_CONFIG_HOME") return root_.string();
    return std::nullopt;
  };
  // The entry goes to XDG_CONFIG_HOME/autostart/<identifier>.desktop, which matches the fixture's
  // entry().
  auto autostart = shell::xdg_autostart_for("com.example.app", "Murvel", env);
  ASSERT_TRUE(autostart);
  EXPECT_EQ(autostart->entry(), entry());
  auto no_home = shell::xdg_autostart_for("com.example.app", "Murvel",
                                          [](const char*) { return std::nullopt; });
  // With neither variable available there is no entry location, so construction fails.
  EXPECT_FALSE(no_home);
}

// Started from an AppImage, the running executable lies in a mount that is gone after exit.
TEST_F(XdgAutostartTest, AnAppImageStartsItsOwnFileAtLogin) {
  auto env = testing_support::env_of({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", root_.string()}});
  // APPIMAGE is read when the autostart is built: it is unset before enable, yet the entry still
  // names that file.
  setenv("APPIMAGE", "/home/u/Apps/Murvel.AppImage", 1);
  auto autostart = shell::xdg_autostart_for("com.example.app", "Murvel", env);
  unsetenv("APPIMAGE");
  ASSERT_TRUE(autostart);
  ASSERT_TRUE(autostart->enable());
  // The path has no reserved characters, so Exec holds it unquoted.
  EXPECT_NE(read_entry().find("\nExec=/home/u/Apps/Murvel.AppImage\n"), std::string::npos)
      << read_entry();
}

TEST_F(XdgAutostartTest, PluginSwitchesTheEntryOfTheRunningApp) {
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  auto app = std::make_shared<testing_support::FakeApp>();
  // The identifier decides the entry file name, which matches the fixture's entry() under the
  // XDG_CONFIG_HOME set above.
  app->config_.identifier = "com.example.app";
  shell::plugins::AutostartPlugin plugin;
  ASSERT_TRUE(plugin.initialize(app, nlohmann::json::object()));

  struct Step {
    std::string command;
    bool ok;
    nlohmann::json answer;
  };
  // The steps run in order against one entry, so each switch changes what the next is_enabled
  // answers; an unknown command fails with a JSON string.
  const std::vector<Step> steps = {
      {"is_enabled", true, false}, {"enable", true, nullptr},
      {"is_enabled", true, true},  {"disable", true, nullptr},
      {"is_enabled", true, false}, {"toggle", false, "Command toggle not found"},
  };
  for (const auto& step : steps) {
    bool ok = false;
    nlohmann::json answer;
    auto call = std::make_shared<shell::Invocation>(step.command, shell::Payload{},
                                                    shell::Caller{"main", "", true}, app,
                                                    [&](bool success, std::string json) {
                                                      ok = success;
                                                      // The answer arrives as JSON text and is parsed for
                                                      // comparison; a successful switch answers null.
                                                      answer = nlohmann::json::parse(json);
                                                    });
    plugin.invoke(step.command, call, shell::Grant{});
    EXPECT_EQ(ok, step.ok) << step.command;
    EXPECT_EQ(answer, step.answer) << step.command;
  }
}

}  // namespace
