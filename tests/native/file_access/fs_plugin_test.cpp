/*
 * Tests the fs plugin against a temporary profile: scope refusals, the operations it offers, and
 * its error messages. SetUp lays out files in the data folder, temp, downloads and an outside
 * folder. It also adds a symlink inside the data folder that points outside. Each test calls
 * commands through the Profile and checks the JSON answer. Refusals are also checked against a
 * snapshot of the whole tree, to show that nothing on disk changed.
 */
#include "shell/plugins/fs/fs_plugin.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "plugin_call.hpp"
#include "shell/base64.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads in binary so the contents compare byte for byte.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every entry below `root` with its contents, so a test can tell that nothing changed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  // The map keeps its keys sorted, so two snapshots compare equal whatever order the directory
  // iterator visits entries in.
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    auto key = fs::relative(it->path(), root).string();
    // A symlink is recorded by its target text and never descended into. The escape link therefore
    // neither repeats the outside folder nor hides a change to where it points.
    if (it->is_symlink()) {
      entries[key] = "-> " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else {
      entries[key] = it->is_directory() ? "<dir>" : read_text(it->path());
    }
  }
  return entries;
}

class FsPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile.dir.file("appdata/murvel.json");
    profile.dir.file("appdata/full/one.txt");
    profile.dir.file("tmp/sub/deeper.txt");
    profile.dir.file("outside/secret.txt");
    profile.dir.file("downloads/audio.m4a");
    profile.dir.file("downloads/old/audio.m4a");
    // appdata/escape points at outside, so paths through it look as if they lie in the data folder
    // but resolve outside it.
    fs::create_directory_symlink(profile.dir.path() / "outside",
                                 profile.dir.path() / "appdata/escape");
  }

  file_access_test::Answer fs(const std::string& command, json args) {
    return profile.call(plugin, command, std::move(args));
  }

  file_access_test::Profile profile;
  shell::plugins::FsPlugin plugin;
};

TEST_F(FsPluginTest, RefusesPathsOutsideTheScopeBeforeTouchingTheDisk) {
  const std::string allowed = profile.at("appdata/murvel.json");
  const std::string data = shell::base64_encode(std::vector<std::uint8_t>{'n', 'e', 'w'});
  using Args = std::function<json(const std::string&)>;
  // copy_file and rename each appear twice, once with the forbidden path as source and once as
  // destination. Each side is thus checked on its own while the other side is the allowed file.
  const std::vector<std::pair<std::string, Args>> commands = {
      {"exists",
       [](auto& p) {
         return json{{"path", p}};
       }},
      {"mkdir",
       [](auto& p) {
         return json{{"path", p}, {"options", {{"recursive", true}}}};
       }},
      {"write_file",
       [&](auto& p) {
         return json{{"path", p}, {"data", data}};
       }},
      {"write_text_file",
       [](auto& p) {
         return json{{"path", p}, {"contents", "new"}};
       }},
      {"read_file",
       [](auto& p) {
         return json{{"path", p}};
       }},
      {"read_text_file",
       [](auto& p) {
         return json{{"path", p}};
       }},
      {"remove",
       [](auto& p) {
         return json{{"path", p}, {"options", {{"recursive", true}}}};
       }},
      {"read_dir",
       [](auto& p) {
         return json{{"path", p}};
       }},
      {"stat",
       [](auto& p) {
         return json{{"path", p}};
       }},
      {"copy_file",
       [&](auto& p) {
         return json{{"fromPath", p}, {"toPath", allowed + ".copy"}};
       }},
      {"copy_file",
       [&](auto& p) {
         return json{{"fromPath", allowed}, {"toPath", p}};
       }},
      {"rename",
       [&](auto& p) {
         return json{{"oldPath", p}, {"newPath", allowed + ".moved"}};
       }},
      {"rename",
       [&](auto& p) {
         return json{{"oldPath", allowed}, {"newPath", p}};
       }},
  };
  // The relative path is refused even though its last part names an allowed file.
  const std::vector<std::string> forbidden = {
      profile.at("outside/secret.txt"),
      profile.at("appdata/../outside/secret.txt"),  // ".." out of the data folder
      profile.at("appdata/escape/secret.txt"),      // a symlink out of it
      profile.at("appdata/escape"),
      profile.at("tmp/sub/deeper.txt"),       // $TEMP admits its direct children only
      profile.at("downloads/old/audio.m4a"),  // the download folder admits its direct children only
      "relative/murvel.json",
  };
  const auto before = snapshot(profile.dir.path());
  for (const auto& [command, args] : commands) {
    for (const auto& path : forbidden) {
      auto answer = fs(command, args(path));
      ASSERT_TRUE(answer.answered) << command << " " << path;
      EXPECT_FALSE(answer.ok) << command << " " << path;
      EXPECT_EQ(answer.value, "forbidden path: " + path) << command;
      // The tree must equal the snapshot after every refused call, so a refusal may not even
      // create a parent folder or an empty file.
      ASSERT_EQ(snapshot(profile.dir.path()), before) << command << " " << path;
    }
  }
}

// The check folds ".." before it resolves links; the kernel would resolve the link
// first. Acting on the path as given would therefore land outside the data folder.
TEST_F(FsPluginTest, ActsOnThePathTheCheckAdmitted) {
  // appdata/escape/../planted.txt folds to appdata/planted.txt. Following the link first would
  // reach outside and then step up to the profile root, giving planted.txt there. The two checks
  // below tell which of these happened.
  auto answer = fs("write_text_file",
                   {{"path", profile.at("appdata/escape/../planted.txt")}, {"contents", "x"}});
  ASSERT_TRUE(answer.ok) << answer.value;
  EXPECT_TRUE(fs::exists(profile.dir.path() / "appdata/planted.txt"));
  EXPECT_FALSE(fs::exists(profile.dir.path() / "planted.txt"));
}

TEST_F(FsPluginTest, WorksOnFilesAndFoldersInsideTheScopeOnTheWorkerPool) {
  // All 256 byte values, so the base64 round trip covers zero and every byte above the ASCII
  // range.
  std::vector<std::uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const std::string folder = profile.at("appdata/local_recordings/u1");
  const std::string file = folder + "/a.bin";
  // Milliseconds since the epoch, the unit the stat answer is compared in.
  const auto mtime = [&](const std::string& path) {
    auto time = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  };
  struct Step {
    std::string command;
    json args;
    // A function rather than a value, so mtime is read after the step has run and not when the
    // list is built.
    std::function<json()> expected;
  };
  // The steps depend on their order. Recursive mkdir of sub creates the missing folder, which is
  // then filled, copied into, renamed in, listed and finally removed. exists answers false for a
  // missing path rather than failing.
  const std::vector<Step> steps = {
      {"exists", {{"path", folder}}, [] { return false; }},
      {"mkdir",
       {{"path", folder + "/sub"}, {"options", {{"recursive", true}}}},
       [] { return nullptr; }},
      {"write_file",
       {{"path", file}, {"data", shell::base64_encode(bytes)}},
       [] { return nullptr; }},
      {"read_file", {{"path", file}}, [&] { return shell::base64_encode(bytes); }},
      {"stat",
       {{"path", file}},
       [&] {
         return json{
             {"size", 256}, {"mtime", mtime(file)}, {"isFile", true}, {"isDirectory", false}};
       }},
      {"stat",
       {{"path", folder}},
       [&] {
         return json{
             {"size", 0}, {"mtime", mtime(folder)}, {"isFile", false}, {"isDirectory", true}};
       }},
      {"write_text_file",
       {{"path", folder + "/note.md"}, {"contents", "Grüße ✓\n"}},
       [] { return nullptr; }},
      {"read_text_file", {{"path", folder + "/note.md"}}, [] { return "Grüße ✓\n"; }},
      {"copy_file", {{"fromPath", file}, {"toPath", folder + "/b.bin"}}, [] { return nullptr; }},
      {"read_file", {{"path", folder + "/b.bin"}}, [&] { return shell::base64_encode(bytes); }},
      {"rename",
       {{"oldPath", folder + "/b.bin"}, {"newPath", folder + "/c.bin"}},
       [] { return nullptr; }},
      {"exists", {{"path", folder + "/b.bin"}}, [] { return false; }},
      {"read_dir",
       {{"path", folder}},
       [] {
         // The answer is compared whole, so its entries must come in exactly this order, which is
         // by name.
         return json{
             {{"name", "a.bin"}, {"isDirectory", false}, {"isFile", true}, {"isSymlink", false}},
             {{"name", "c.bin"}, {"isDirectory", false}, {"isFile", true}, {"isSymlink", false}},
             {{"name", "note.md"}, {"isDirectory", false}, {"isFile", true}, {"isSymlink", false}},
             {{"name", "sub"}, {"isDirectory", true}, {"isFile", false}, {"isSymlink", false}}};
       }},
      {"read_dir",
       {{"path", profile.at("appdata")}},
       [] {
         // The escape link is reported as a symlink only, neither file nor directory, even though
         // it points at a folder.
         return json{
             {{"name", "escape"}, {"isDirectory", false}, {"isFile", false}, {"isSymlink", true}},
             {{"name", "full"}, {"isDirectory", true}, {"isFile", false}, {"isSymlink", false}},
             {{"name", "local_recordings"},
              {"isDirectory", true},
              {"isFile", false},
              {"isSymlink", false}},
             {{"name", "murvel.json"},
              {"isDirectory", false},
              {"isFile", true},
              {"isSymlink", false}}};
       }},
      {"write_text_file",
       {{"path", profile.at("tmp/export.txt")}, {"contents", "t"}},
       [] { return nullptr; }},
      // An archive is written in chunks, each its own call, straight into the download folder.
      {"write_file",
       {{"path", profile.at("downloads/export.zip")}, {"data", shell::base64_encode(bytes)}},
       [] { return nullptr; }},
      {"write_file",
       {{"path", profile.at("downloads/export.zip")},
        {"data", shell::base64_encode(bytes)},
        {"options", {{"append", true}}}},
       [] { return nullptr; }},
      {"stat",
       {{"path", profile.at("downloads/export.zip")}},
       [&] {
         // Two writes of 256 bytes, the second with append, must add up to 512. Append therefore
         // extends the file rather than overwriting it.
         return json{{"size", 512},
                     {"mtime", mtime(profile.at("downloads/export.zip"))},
                     {"isFile", true},
                     {"isDirectory", false}};
       }},
      {"remove", {{"path", folder}, {"options", {{"recursive", true}}}}, [] { return nullptr; }},
      {"exists", {{"path", folder}}, [] { return false; }},
      {"exists", {{"path", profile.at("tmp/export.txt")}}, [] { return true; }},
  };
  // Counts the calls so the spawned jobs can be compared with them at the end.
  int calls = 0;
  for (const auto& step : steps) {
    auto answer = fs(step.command, step.args);
    ++calls;
    ASSERT_TRUE(answer.ok) << step.command << " " << step.args << ": " << answer.value;
    EXPECT_EQ(answer.value, step.expected()) << step.command << " " << step.args;
  }
  // Allowed commands must go through spawn: the totals must match, as many spawned jobs as calls.
  EXPECT_EQ(profile.app->spawned, calls);
}

TEST_F(FsPluginTest, FailuresNameTheOperationThePathAndTheReason) {
  struct Case {
    std::string command;
    json args;
    std::string error;
  };
  const std::string appdata = profile.at("appdata");
  // Errors read as "failed to <operation> <path>: <system message>", and rename names both paths.
  // mkdir without recursive fails on a missing parent and on an existing folder. Recursive mkdir
  // still fails where a file stands in the way. Bad base64, missing keys and unknown commands each
  // have their own text.
  const std::vector<Case> cases = {
      {"read_file",
       {{"path", appdata + "/missing.bin"}},
       "failed to read file " + appdata + "/missing.bin: No such file or directory"},
      {"read_text_file",
       {{"path", appdata}},
       "failed to read file " + appdata + ": Is a directory"},
      {"mkdir",
       {{"path", appdata + "/a/b"}},
       "failed to create directory " + appdata + "/a/b: No such file or directory"},
      {"mkdir",
       {{"path", appdata + "/full"}},
       "failed to create directory " + appdata + "/full: File exists"},
      {"mkdir",
       {{"path", appdata + "/murvel.json"}, {"options", {{"recursive", true}}}},
       "failed to create directory " + appdata + "/murvel.json: Not a directory"},
      {"remove",
       {{"path", appdata + "/full"}},
       "failed to remove " + appdata + "/full: Directory not empty"},
      {"remove",
       {{"path", appdata + "/missing"}, {"options", {{"recursive", true}}}},
       "failed to remove " + appdata + "/missing: No such file or directory"},
      {"read_dir",
       {{"path", appdata + "/murvel.json"}},
       "failed to read directory " + appdata + "/murvel.json: Not a directory"},
      {"stat",
       {{"path", appdata + "/missing"}},
       "failed to stat " + appdata + "/missing: No such file or directory"},
      {"rename",
       {{"oldPath", appdata + "/missing"}, {"newPath", appdata + "/other"}},
       "failed to rename " + appdata + "/missing to " + appdata +
           "/other: No such file or directory"},
      {"write_file",
       {{"path", appdata + "/x.bin"}, {"data", "not base64!"}},
       "invalid data: expected the file's bytes as base64 text"},
      {"write_file", {{"path", appdata + "/x.bin"}}, "missing required key data"},
      {"write_file",
       {{"path", appdata + "/no/folder/x.bin"}, {"data", ""}},
       "failed to write file " + appdata + "/no/folder/x.bin: No such file or directory"},
      {"exists", json::object(), "missing required key path"},
      {"copy_file", {{"fromPath", appdata + "/murvel.json"}}, "missing required key toPath"},
      {"truncate", {{"path", appdata + "/murvel.json"}}, "Command plugin:fs|truncate not found"},
  };
  for (const auto& c : cases) {
    auto answer = fs(c.command, c.args);
    ASSERT_TRUE(answer.answered) << c.command;
    EXPECT_FALSE(answer.ok) << c.command << " " << c.args;
    EXPECT_EQ(answer.value, c.error) << c.command << " " << c.args;
  }
  // The failed calls left murvel.json and the non-empty folder as they were.
  EXPECT_EQ(read_text(appdata + "/murvel.json"), "x");
  EXPECT_TRUE(fs::exists(appdata + "/full/one.txt"));
}

}  // namespace
