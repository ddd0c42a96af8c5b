/*
 * Checks how shell::linux_process finds the program path to run again. installed_path_of strips a
 * trailing " (deleted)" from a /proc/self/exe target unless a file with the full name exists.
 * installed_program prefers the APPIMAGE variable to /proc/self/exe.
 */
#include "shell/linux/process_args.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// After an update replaced the program, /proc/self/exe names it with " (deleted)"; a restart
// must still run the path as installed.
TEST(InstalledPath, DropsTheDeletedMarkOnlyWhenItIsNotPartOfTheName) {
  auto dir = fs::temp_directory_path() / ("installed-path-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "murvel") << "new build";
  std::ofstream(dir / "odd (deleted)") << "a file really named so";

  struct Case {
    std::string link_target;
    fs::path expected;
  } cases[] = {
      {(dir / "murvel").string(), dir / "murvel"},
      {(dir / "murvel").string() + " (deleted)", dir / "murvel"},
      {(dir / "gone").string() + " (deleted)", dir / "gone"},
      {(dir / "odd (deleted)").string(), dir / "odd (deleted)"},
  };
  // Marked murvel and gone both lose the suffix, whether or not the bare file exists; odd
  // (deleted) keeps it because that file is real.
  for (const auto& c : cases)
    EXPECT_EQ(shell::linux_process::installed_path_of(c.link_target), c.expected.string())
        << c.link_target;
  fs::remove_all(dir);
}

TEST(InstalledPath, IsTheAppImageWhenRunningFromOne) {
  ::setenv("APPIMAGE", "/home/u/Apps/Murvel.AppImage", 1);
  // setenv changes this process's environment, so the variable is removed before the fallback is
  // checked.
  EXPECT_EQ(shell::linux_process::installed_program(), "/home/u/Apps/Murvel.AppImage");
  ::unsetenv("APPIMAGE");
  EXPECT_EQ(shell::linux_process::installed_program(), fs::read_symlink("/proc/self/exe").string());
}

}  // namespace
