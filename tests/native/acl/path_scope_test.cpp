/*
 * Checks the path rules applied to fs and opener grants from the real release configuration
 * through check_fs_path, check_open_path, normalize_path and path_pattern_matches. The fixture
 * lays out temporary folders, and acl_test::variables_in maps the scope variables onto them.
 * grant_for authorizes a local main-window caller and returns the grant with its merged scopes.
 * Session paths are passed explicitly, with no_session standing for a run in which the user has
 * chosen nothing.
 */
#include "shell/acl/path_scope.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/acl/plugin_scope_checks.hpp"
#include "shell/acl/session_paths.hpp"
#include "temp_folder.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using shell::Grant;
using shell::acl::SessionPaths;

// Folders laid out like a profile: the four variable folders, a folder outside all of
// them, and symlinks leading out of and within the app's data folder.
class PathScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.file("tmp/recording.wav");
    dir.file("tmp/sub/deeper.wav");
    dir.file("appdata/local_recordings/u1/a.wav");
    dir.file("appdata/murvel.json");
    dir.file("downloads/export/notes.md");
    dir.file("downloads/audio.m4a");
    dir.file("desktop/folder/summary.pdf");
    dir.file("outside/secret.txt");
    dir.file("outside/picked.wav");
    dir.file("outside/sibling.wav");
    dir.file("outside/chosen/deep/a.wav");
    dir.file("outside/chosen2/b.wav");
    // Three links: escape leads from appdata out, recordings_link stays within appdata, and
    // into_appdata leads from outside into appdata. The expected results show that scope
    // membership follows where a path resolves, not how it is spelled.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "appdata/escape");
    fs::create_directory_symlink(dir.path() / "appdata/local_recordings",
                                 dir.path() / "appdata/recordings_link");
    fs::create_directory_symlink(dir.path() / "appdata", dir.path() / "outside/into_appdata");
  }

  // Uses EXPECT because a function returning a value cannot use ASSERT; a refused authorize still
  // records a test failure.
  Grant grant_for(const std::string& plugin, const std::string& command) const {
    auto grant = config.authority->authorize({"main", "app://localhost/", true}, plugin, command);
    EXPECT_TRUE(grant.ok()) << grant.error();
    return *grant;
  }

  std::string at(const std::string& relative) const { return (dir.path() / relative).string(); }

  testing_support::TempFolder dir;
  // Members are initialised in declaration order, so dir exists before variables reads its path;
  // each test gets its own folders and configuration.
  shell::acl::PathVariables variables = acl_test::variables_in(dir.path());
  shell::acl::Configuration config = acl_test::load_real(false);
  SessionPaths no_session;
};

// The release fs scope admits direct children of tmp and downloads only, while appdata is admitted
// at any depth, including files not yet created. Recorder-drive folders are admitted under /media
// or one level below it, /run/media/<user>, /mnt and /Volumes. Paths that climb out with "..", or
// go through the escape link even to a missing file, are refused with "forbidden path: " followed
// by the path as given.
TEST_F(PathScopeTest, FileSystemScopeAdmitsTheConfiguredPlaces) {
  struct Case {
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {at("tmp"), true},
      {at("tmp/recording.wav"), true},
      {at("tmp/new-file.wav"), true},
      {at("tmp/sub/deeper.wav"), false},
      {at("tmp/sub/not-yet/x.wav"), false},
      {at("appdata"), true},
      {at("appdata/murvel.json"), true},
      {at("appdata/local_recordings/u1/a.wav"), true},
      {at("appdata/not/yet/created.json"), true},
      {at("appdata/./local_recordings/../murvel.json"), true},
      {at("appdata/recordings_link/u1/a.wav"), true},
      {at("outside/into_appdata/murvel.json"), true},
      {at("appdata/../outside/secret.txt"), false},
      {at("appdata/local_recordings/../../outside/secret.txt"), false},
      {at("appdata/escape/secret.txt"), false},
      {at("appdata/escape"), false},
      {at("appdata/escape/not-there.txt"), false},
      {at("tmp/../appdata/murvel.json"), true},
      {at("downloads/audio.m4a"), true},
      {at("downloads/sub/audio.m4a"), false},
      {at("outside/secret.txt"), false},
      {"/media/MURVEL", true},
      {"/media/MURVEL/RECORD/2024-01-01.wav", true},
      {"/media/alice/MURVEL/RECORD/a.wav", true},
      {"/media/alice/bob/MURVEL/a.wav", false},
      {"/run/media/alice/MURVEL", true},
      {"/run/media/alice/MURVEL/RECORD/a.wav", true},
      {"/mnt/MURVEL/RECORD/x/y.wav", true},
      {"/Volumes/MURVEL/RECORD/a.wav", true},
      {"/mnt/OTHER/a.wav", false},
      {"/media/alice/MURVEL2/a.wav", false},
      {"/media/alice/MURVEL/../../../etc/passwd", false},
      {"/etc/passwd", false},
      {"/", false},
  };
  Grant fs_grant = grant_for("fs", "read_file");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto checked = shell::acl::check_fs_path(fs_grant, c.path, variables, no_session);
    EXPECT_EQ(checked.ok(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(checked.error(), "forbidden path: " + c.path);
    }
  }
}

// Recorder drives are mount points on Linux; a drive path would be taken as relative to
// the working folder, so every one is refused, whatever the scope lists.
TEST_F(PathScopeTest, DriveLetterPathsAreNoPathsOnLinux) {
  // Three commands with different scopes, 26 letters in both cases, both separators and a ".."
  // form: every one of these must be refused with the same message.
  for (const char* command : {"read_dir", "mkdir", "write_text_file"}) {
    Grant fs_grant = grant_for("fs", command);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string drive(1, letter);
      const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
      for (const std::string& path :
           {drive + ":/", drive + ":\\", drive + ":\\RECORD\\a.wav", drive + ":/file.txt",
            lower + ":/RECORD/deep/er/a.wav", drive + ":\\..\\..\\RECORD\\a.wav"}) {
        SCOPED_TRACE(path);
        auto checked = shell::acl::check_fs_path(fs_grant, path, variables, no_session);
        ASSERT_FALSE(checked.ok());
        EXPECT_EQ(checked.error(), "forbidden path: " + path);
      }
    }
  }
  // The refusal comes from normalize_path itself, which is why the scope's contents cannot matter.
  auto normalized = shell::acl::normalize_path("D:/file.txt");
  ASSERT_FALSE(normalized.ok());
  EXPECT_EQ(normalized.error(), "a drive letter path is no path on this system");
}

TEST_F(PathScopeTest, ManyGlobstarsMatchWithoutBacktrackingBlowUp) {
  std::string deep = "/";
  for (int i = 0; i < 40; ++i) deep += "c" + std::to_string(i) + "/";
  std::string pattern;
  for (int i = 0; i < 12; ++i) pattern += "/**";
  struct Case {
    std::string pattern;
    std::string path;
    bool matches;
  };
  const std::vector<Case> cases = {
      {pattern + "/x", deep + "y", false},
      {pattern + "/x", deep + "x", true},
      {pattern + "/c3/**/c39/*", deep + "x", true},
      {pattern + "/c39/c3/**", deep + "x", false},
      {"/**/c1/**/c0", deep + "x", false},
      {"/**", "/", true},
      {"/**/*", "/", false},
      {"/a/**/b/**", "/a/b", true},
      {"/a/**/b/*", "/a/x/b/b/y", true},
      {"/a/*/b", "/a/b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " " + c.path);
    EXPECT_EQ(shell::acl::path_pattern_matches(c.pattern, c.path, variables), c.matches);
  }
}

// Each opener command has its own scope. open_path accepts tmp/recording.wav but not tmp itself,
// and reveal_item_in_dir refuses that file but accepts downloads, desktop and recordings.
// Drive-letter paths fail, and refusals read "Not allowed to open path " plus the path.
TEST_F(PathScopeTest, OpenerOpensAndRevealsOnlyItsOwnScopes) {
  struct Case {
    std::string command;
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"open_path", at("tmp/recording.wav"), true},
      {"reveal_item_in_dir", at("tmp/recording.wav"), false},
      {"open_path", at("tmp"), false},
      {"open_path", at("downloads/export/notes.md"), true},
      {"reveal_item_in_dir", at("downloads/export/notes.md"), true},
      {"reveal_item_in_dir", at("downloads/audio.m4a"), true},
      {"reveal_item_in_dir", at("desktop/folder/summary.pdf"), true},
      {"open_path", at("desktop/folder/summary.pdf"), false},
      {"reveal_item_in_dir", at("appdata/local_recordings/u1/a.wav"), true},
      {"open_path", at("appdata/murvel.json"), false},
      {"reveal_item_in_dir", at("appdata/escape/secret.txt"), false},
      {"open_path", "/media/alice/MURVEL/RECORD/a.wav", true},
      {"open_path", "F:\\RECORD\\a.wav", false},
      {"open_path", "C:\\Windows\\notepad.exe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.path);
    auto checked = shell::acl::check_open_path(grant_for("opener", c.command), c.path, variables);
    EXPECT_EQ(checked.ok(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(checked.error(), "Not allowed to open path " + c.path);
    }
  }
}

// A hand-built grant allows all of $APPDATA but denies local_recordings and everything below it,
// and the session also adds that folder. The deny still wins, for the folder itself and for
// recordings_link, because the link resolves into the denied tree.
TEST_F(PathScopeTest, DenyWinsOverAllowAndOverSessionPaths) {
  Grant grant;
  grant.global.allow = {{{"path", "$APPDATA/**"}}};
  grant.global.deny = {{{"path", "$APPDATA/local_recordings/**"}}};
  SessionPaths session;
  ASSERT_TRUE(session.add_folder(at("appdata/local_recordings")).ok());
  struct Case {
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {at("appdata/murvel.json"), true},
      {at("appdata/local_recordings"), false},
      {at("appdata/local_recordings/u1/a.wav"), false},
      {at("appdata/recordings_link/u1/a.wav"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(shell::acl::check_fs_path(grant, c.path, variables, session).ok(), c.allowed);
  }
}

// A chosen file admits only that exact path, even if it does not exist yet (saved-later.zip), but
// not its parent, siblings or anything "inside" it. A chosen folder admits everything beneath it,
// and a dropped entry acts as a file or a folder depending on what it is. The escape link reaching
// picked.wav passes because it resolves to the chosen file.
TEST_F(PathScopeTest, SessionPathsAdmitOnlyWhatTheUserChose) {
  SessionPaths session;
  ASSERT_TRUE(session.add_file(at("outside/picked.wav")).ok());
  ASSERT_TRUE(session.add_file(at("outside/saved-later.zip")).ok());
  ASSERT_TRUE(session.add_folder(at("outside/chosen")).ok());
  ASSERT_TRUE(session.add_dropped(at("outside/chosen2")).ok());
  ASSERT_TRUE(session.add_dropped(at("tmp/sub/deeper.wav")).ok());
  struct Case {
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {at("outside/picked.wav"), true},
      {at("outside/./picked.wav"), true},
      {at("appdata/escape/picked.wav"), true},
      {at("outside/sibling.wav"), false},
      {at("outside/secret.txt"), false},
      {at("outside"), false},
      {at("outside/picked.wav/inner"), false},
      {at("outside/saved-later.zip"), true},
      {at("outside/chosen"), true},
      {at("outside/chosen/deep/a.wav"), true},
      {at("outside/chosen/new/file.wav"), true},
      {at("outside/chosen/../secret.txt"), false},
      {at("outside/chosen2/b.wav"), true},
      {at("tmp/sub/deeper.wav"), true},
      {at("tmp/sub/other.wav"), false},
  };
  // write_file's own scope does not cover outside, so every outside success here comes from the
  // session.
  Grant fs_grant = grant_for("fs", "write_file");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto checked = shell::acl::check_fs_path(fs_grant, c.path, variables, session);
    EXPECT_EQ(checked.ok(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(checked.error(), "forbidden path: " + c.path);
    }
  }
  // Another session (a new run) starts with nothing.
  EXPECT_FALSE(
      shell::acl::check_fs_path(fs_grant, at("outside/picked.wav"), variables, no_session).ok());
}

// Normalising resolves symlinks, removes "." and "..", drops a trailing slash and still works when
// the final part does not exist yet, as with appdata/new. The empty string is refused.
TEST_F(PathScopeTest, NormalisedPathIsTheOneToActOn) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {at("appdata/recordings_link/u1/a.wav"), at("appdata/local_recordings/u1/a.wav")},
      {at("appdata/./x/../murvel.json"), at("appdata/murvel.json")},
      {at("appdata/new/"), at("appdata/new")},
      {at("outside/into_appdata/murvel.json"), at("appdata/murvel.json")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto normalized = shell::acl::normalize_path(c.path);
    ASSERT_TRUE(normalized.ok()) << normalized.error();
    EXPECT_EQ(normalized->string(), c.expected);
  }
  EXPECT_FALSE(shell::acl::normalize_path("").ok());
}

}  // namespace
