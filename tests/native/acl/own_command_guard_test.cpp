/*
 * Checks OwnCommandGuard, which vets paths and URLs for the app's own commands. The fixture builds
 * a temporary folder with data and config folders, files outside them, and a symlink from
 * data/escape to the outside folder. It records one picked file and the Desktop folder in a shared
 * SessionPaths. guard() builds the checker from the two app folders, a removable-disk scope with
 * its label, and that session. The tests cover which paths and URLs pass, the normalised path
 * returned, and the wording of refusals.
 */
#include "shell/acl/own_command_guard.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using shell::acl::OwnCommandGuard;
using shell::acl::SessionPaths;

class OwnCommandGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.file("data/local_recordings/u1/a.wav");
    dir.file("config/app.db");
    dir.file("outside/secret.txt");
    dir.file("outside/picked.wav");
    dir.file("outside/sibling.wav");
    dir.folder("Desktop");
    // A link inside the data folder that leads out, so a path that looks like it is under data but
    // resolves outside can be checked.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "data/escape");
    // The session is a shared pointer filled before any guard exists, so every guard built by
    // guard() sees these two choices.
    ASSERT_TRUE(session->add_file(dir.path() / "outside/picked.wav").ok());
    ASSERT_TRUE(session->add_folder(dir.path() / "Desktop").ok());
  }

  std::string at(const std::string& relative) const { return (dir.path() / relative).string(); }

  OwnCommandGuard guard() const {
    // Two allow patterns, no deny: the BACKUP folder one level under /media, and everything
    // beneath it. The label is the phrase used in refusal messages.
    shell::Scope removable{{{{"path", "/media/*/BACKUP"}}, {{"path", "/media/*/BACKUP/**/*"}}}, {}};
    return OwnCommandGuard({dir.path() / "data", dir.path() / "config"},
                           {removable, "the backup disk"}, session);
  }

  testing_support::TempFolder dir;
  std::shared_ptr<SessionPaths> session = std::make_shared<SessionPaths>();
};

// A path passes only if it resolves inside an app folder, the removable-disk scope, a chosen file
// or a chosen folder. So data2 fails even though it starts with "data", the sibling of the picked
// file fails, and a new file under Desktop passes. Each refusal must quote the path it refused.
TEST_F(OwnCommandGuardTest, PathsMustBeOursTheExtraPlacesOrChosen) {
  struct Case {
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {at("data"), true},
      {at("data/local_recordings/u1/a.wav"), true},
      {at("data/local_recordings/u2/new.wav"), true},
      {at("config/app.db"), true},
      {at("data/../outside/secret.txt"), false},
      {at("data/escape/secret.txt"), false},
      {at("data2/x.wav"), false},
      {at("outside/picked.wav"), true},
      {at("outside/sibling.wav"), false},
      {at("Desktop/recording-export.zip"), true},
      {"/media/alice/BACKUP/RECORD/a.wav", true},
      {"/media/alice/USB/RECORD/a.wav", false},
      {"C:\\Users\\a\\secret.txt", false},
      {"/etc/passwd", false},
  };
  auto checker = guard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto checked = checker.check_path(c.path);
    EXPECT_EQ(checked.ok(), c.allowed) << (checked.ok() ? "" : checked.error());
    if (!c.allowed) {
      EXPECT_NE(checked.error().find(c.path), std::string::npos) << checked.error();
    }
  }
  // The refusal lists all three kinds of allowed places in one fixed sentence.
  EXPECT_EQ(checker.check_path("/etc/passwd").error(),
            "path not allowed: /etc/passwd is outside the app's folders, the backup disk and the "
            "files you chose");
  // A passing check returns the normalised path, with "." and ".." removed, which callers act on
  // instead of the input.
  auto normalized = checker.check_path(at("data/./local_recordings/../local_recordings/u1/a.wav"));
  ASSERT_TRUE(normalized.ok());
  EXPECT_EQ(normalized->string(), at("data/local_recordings/u1/a.wav"));
}

TEST_F(OwnCommandGuardTest, UrlsMustBeHttpsOrLoopback) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"https://uploads.s3.us-east-1.amazonaws.com/a.wav?X-Amz-Signature=s", true},
      {"https://anything.example/", true},
      {"http://localhost:3000/upload", true},
      {"http://127.0.0.1:8787/", true},
      {"http://127.45.0.9/", true},
      {"http://[::1]:8080/", true},
      {"http://example.com/upload", false},
      {"http://localhost.evil.example/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://128.0.0.1/", false},
      {"http://0x7f.0.0.1/", false},
      {"http://2130706433/", false},
      {"http://0177.0.0.1/", false},
      {"http://[::2]/", false},
      {"ftp://localhost/x", false},
      {"file:///etc/passwd", false},
      {"https://user:pw@example.com/", false},
      {"https:///nohost", false},
  };
  auto checker = guard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(checker.check_url(c.url).ok(), c.allowed);
  }
}

// With no extra places, the refusal drops the backup-disk phrase and joins the two remaining
// places with "and".
TEST_F(OwnCommandGuardTest, WithoutExtraPlacesTheRefusalNamesOnlyTheRest) {
  OwnCommandGuard plain({dir.path() / "data"}, {}, session);
  EXPECT_EQ(plain.check_path("/etc/passwd").error(),
            "path not allowed: /etc/passwd is outside the app's folders and the files you chose");
}

// The refusal quotes the URL without its query string, so tokens carried in queries never reach
// error messages.
TEST_F(OwnCommandGuardTest, RefusalsDoNotRepeatQueries) {
  auto checked = guard().check_url("http://example.com/upload?token=very-secret");
  ASSERT_FALSE(checked.ok());
  EXPECT_NE(checked.error().find("http://example.com/upload"), std::string::npos);
  EXPECT_EQ(checked.error().find("very-secret"), std::string::npos);
}

}  // namespace
