/*
 * Checks how settings pages are opened on a Linux desktop. settings_commands lists candidate
 * commands for a page, and DesktopSettingsOpener starts the first one it finds. The fixture
 * narrows PATH to a temporary folder of scripts that record their arguments, so the tests can see
 * which program ran and with what.
 */
#include "permissions/linux/desktop_settings_opener.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "temp_folder.hpp"

using namespace murvel::permissions;
namespace fs = std::filesystem;

namespace {

using Commands = std::vector<std::vector<std::string>>;

// An empty desktop keeps the default order, and a matching desktop moves its own program to the
// front. "ubuntu:gnome" orders the same as "GNOME". Pages with a single command give it whatever
// the desktop.
TEST(SettingsCommands, TheCurrentDesktopsOwnProgramComesFirst) {
  struct Case {
    SettingsPage page;
    std::string desktop;
    Commands expected;
  };
  const std::vector<Case> cases = {
      {SettingsPage::Microphone,
       "GNOME",
       {{"gnome-control-center", "sound"},
        {"systemsettings", "kcm_pulseaudio"},
        {"pavucontrol", "--tab=4"}}},
      {SettingsPage::Microphone,
       "KDE",
       {{"systemsettings", "kcm_pulseaudio"},
        {"gnome-control-center", "sound"},
        {"pavucontrol", "--tab=4"}}},
      {SettingsPage::Microphone,
       "ubuntu:gnome",
       {{"gnome-control-center", "sound"},
        {"systemsettings", "kcm_pulseaudio"},
        {"pavucontrol", "--tab=4"}}},
      {SettingsPage::StartupApps,
       "XFCE",
       {{"xfce4-session-settings"},
        {"systemsettings", "kcm_autostart"},
        {"gnome-session-properties"}}},
      {SettingsPage::Home,
       "",
       {{"gnome-control-center"},
        {"systemsettings"},
        {"xfce4-settings-manager"},
        {"mate-control-center"},
        {"cinnamon-settings"},
        {"lxqt-config"}}},
      {SettingsPage::Home,
       "X-Cinnamon",
       {{"cinnamon-settings"},
        {"gnome-control-center"},
        {"systemsettings"},
        {"xfce4-settings-manager"},
        {"mate-control-center"},
        {"lxqt-config"}}},
      {SettingsPage::ScreenCapture, "KDE", {{"gnome-control-center", "privacy"}}},
      {SettingsPage::Privacy, "", {{"gnome-control-center", "privacy"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(settings_commands(c.page, c.desktop), c.expected) << c.desktop;
}

// Runs the opener with PATH holding only a folder of stand-in settings programs.
class DesktopSettingsOpenerTest : public testing::Test {
 protected:
  // PATH holds only the temporary bin folder, so only installed scripts can be found.
  // XDG_CURRENT_DESKTOP is unset, so the default order applies.
  void SetUp() override {
    fs::create_directories(root_ / "bin");
    saved_path_ = std::getenv("PATH");
    setenv("PATH", (root_ / "bin").c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // A program that writes its arguments to a file named after it.
  void install(const std::string& program) {
    // The script writes a .partial file and then renames it, so arguments_of never reads a
    // half-written line.
    auto script = root_ / "bin" / program;
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > " << (root_ / (program + ".ran")).string()
                          << ".partial\n"
                          << "/bin/mv " << (root_ / (program + ".ran")).string() << ".partial "
                          << (root_ / (program + ".ran")).string() << "\n";
    // owner_all makes the script executable.
    fs::permissions(script, fs::perms::owner_all);
  }

  // The started program runs on its own; wait for what it wrote.
  std::string arguments_of(const std::string& program) {
    // Polls up to 200 times at 50 ms, 10 s in all. A file that never appears reads as an empty
    // line.
    auto file = root_ / (program + ".ran");
    for (int i = 0; i < 200 && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string line;
    std::getline(std::ifstream(file) >> std::ws, line);
    return line;
  }

  testing_support::TempFolder temp_;
  // Binds to temp_'s path, so it must stay declared after temp_.
  const fs::path& root_ = temp_.path();
  std::string saved_path_;
};

// Only the last microphone candidate is installed, so the opener must skip the two missing ones;
// nullopt means success.
TEST_F(DesktopSettingsOpenerTest, StartsTheFirstInstalledProgram) {
  install("pavucontrol");
  DesktopSettingsOpener opener;
  EXPECT_EQ(opener.open(SettingsPage::Microphone), std::nullopt);
  EXPECT_EQ(arguments_of("pavucontrol"), "--tab=4");
}

// Neither page lists the installed program, so both give kNoSettingsProgram.
TEST_F(DesktopSettingsOpenerTest, NoInstalledProgramGivesTheNoAssociationCode) {
  install("pavucontrol");
  DesktopSettingsOpener opener;
  EXPECT_EQ(opener.open(SettingsPage::Home), kNoSettingsProgram);
  EXPECT_EQ(opener.open(SettingsPage::StartupApps), kNoSettingsProgram);
}

}  // namespace
