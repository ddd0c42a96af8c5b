#include "shell/gtk/file_drop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_call.hpp"
#include "shell/plugins/fs/fs_plugin.hpp"

// A real drop needs a second X client acting as drag source, which Xvfb alone does not
// give us; what a drop carries (a text/uri-list) and what the shell does with it are
// tested here instead.
namespace {

using nlohmann::json;

TEST(FileDropTest, TakesTheLocalPathsOfAUriList) {
  struct Case {
    std::string uri_list;
    std::vector<std::string> paths;
  };
  // Comment lines are skipped and percent escapes are decoded into UTF-8. A localhost host counts
  // as local, while other schemes and other hosts give no path. Both CRLF and LF line endings are
  // accepted, as is a missing final one.
  const std::vector<Case> cases = {
      {"file:///home/ann/call%20notes.m4a\r\nfile:///tmp/b.wav\r\n",
       {"/home/ann/call notes.m4a", "/tmp/b.wav"}},
      {"# dragged from a file manager\r\nfile:///a.mp3", {"/a.mp3"}},
      {"file:///x/%E2%82%AC%20%23%25.wav\n", {"/x/€ #%.wav"}},
      {"file://localhost/srv/c.ogg\r\n", {"/srv/c.ogg"}},
      {"https://example.com/d.mp3\r\nfile:///e.mp3\r\n", {"/e.mp3"}},
      {"file://elsewhere.example/f.mp3\r\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::gtk::paths_from_uri_list(c.uri_list), c.paths) << c.uri_list;
  }
}

TEST(FileDropTest, DroppedPathsJoinTheScopeBeforeTheWindowHearsOfThem) {
  file_access_test::Profile profile;
  profile.dir.file("outside/dropped.wav");
  profile.dir.file("outside/next-to-it.wav");
  profile.dir.file("outside/folder/inside.wav");
  const std::string file = profile.at("outside/dropped.wav");
  const std::string folder = profile.at("outside/folder");

  shell::gtk::deliver_drop(*profile.app, "main", {file, folder});

  // Exactly one event carries every dropped path, in the order given.
  ASSERT_EQ(profile.app->emitted_to.size(), 1u);
  EXPECT_EQ(profile.app->emitted_to[0].label, "main");
  EXPECT_EQ(profile.app->emitted_to[0].event, "shell://drag-drop");
  EXPECT_EQ(profile.app->emitted_to[0].payload, (json{{"paths", {file, folder}}}));

  shell::plugins::FsPlugin fs;
  struct Case {
    std::string path;
    bool readable;
  };
  // Reading through the fs plugin after delivery shows whether the scope was widened. The folder's
  // child is readable, but the dropped file's neighbour is not.
  for (const Case& c : std::vector<Case>{{file, true},
                                         {folder + "/inside.wav", true},
                                         {profile.at("outside/next-to-it.wav"), false}}) {
    auto answer = profile.call(fs, "read_text_file", {{"path", c.path}});
    EXPECT_EQ(answer.ok, c.readable) << c.path << ": " << answer.value;
  }
}

}  // namespace
