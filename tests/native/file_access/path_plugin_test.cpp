/*
 * Checks the path plugin's commands by calling each one with JSON arguments and comparing the
 * answer's ok flag and value against a table. The plugin reads its folders from a fixed
 * environment map, so folder results do not depend on the machine. Relative results of resolve are
 * checked against the process's current directory. Every call goes through call_plugin with an
 * empty grant, and SetUp must initialize the plugin before any test calls it.
 */
#include "shell/plugins/path/path_plugin.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plugin_call.hpp"
#include "test_env.hpp"

namespace {

using nlohmann::json;

class PathPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Initialization must succeed before any command is sent; if it does not, ASSERT_TRUE stops
    // the test and prints the error text.
    auto started = plugin.initialize(app, nullptr);
    ASSERT_TRUE(started) << started.error();
  }

  file_access_test::Answer path(const std::string& command, json args) {
    // Every call carries an empty grant, and the tables below show each command still answering
    // with it.
    return file_access_test::call_plugin(plugin, app, command, std::move(args), shell::Grant{});
  }

  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  // Folders read from a fixed environment, not the one the tests run in.
  shell::plugins::PathPlugin plugin{
      testing_support::env_of({{"HOME", "/home/ann"},
                               {"XDG_DATA_HOME", "/xdg/data"},
                               {"XDG_CONFIG_HOME", "/xdg/config"},
                               {"XDG_CACHE_HOME", "/xdg/cache"},
                               {"XDG_DOWNLOAD_DIR", "/home/ann/Fetched"},
                               {"TMPDIR", "/scratch"}})};
};

// One expected answer: when ok is true, answer holds the result; when false, it holds the error
// text the plugin replies with.
struct Case {
  std::string command;
  json args;
  bool ok;
  json answer;
};

// Runs the cases in order. A case the plugin does not answer at all stops the loop, while a wrong
// flag or value is reported and the next case still runs.
void expect_answers(const std::vector<Case>& cases,
                    const std::function<file_access_test::Answer(const std::string&, json)>& call) {
  for (const auto& c : cases) {
    auto answer = call(c.command, c.args);
    ASSERT_TRUE(answer.answered) << c.command << " " << c.args;
    EXPECT_EQ(answer.ok, c.ok) << c.command << " " << c.args << ": " << answer.value;
    EXPECT_EQ(answer.value, c.answer) << c.command << " " << c.args;
  }
}

// App folders are the matching XDG folder joined with the app's identifier, so XDG_DATA_HOME
// /xdg/data gives /xdg/data/com.example.test. Download comes from XDG_DOWNLOAD_DIR, while Desktop
// and Document have no variable set and fall back to folders under HOME. An unknown name and a
// missing key are each refused with their own message.
TEST_F(PathPluginTest, ResolvesTheFoldersByName) {
  expect_answers(
      {
          {"resolve_directory", {{"directory", "AppData"}}, true, "/xdg/data/com.example.test"},
          {"resolve_directory",
           {{"directory", "AppData"}, {"path", "local_recordings/u1/a.wav"}},
           true,
           "/xdg/data/com.example.test/local_recordings/u1/a.wav"},
          {"resolve_directory",
           {{"directory", "AppConfig"}, {"path", "murvel.db"}},
           true,
           "/xdg/config/com.example.test/murvel.db"},
          {"resolve_directory", {{"directory", "AppCache"}}, true, "/xdg/cache/com.example.test"},
          {"resolve_directory", {{"directory", "Home"}}, true, "/home/ann"},
          {"resolve_directory", {{"directory", "Temp"}}, true, "/scratch"},
          {"resolve_directory", {{"directory", "Download"}}, true, "/home/ann/Fetched"},
          {"resolve_directory", {{"directory", "Desktop"}}, true, "/home/ann/Desktop"},
          {"resolve_directory", {{"directory", "Document"}}, true, "/home/ann/Documents"},
          {"resolve_directory", {{"directory", "Music"}}, false, "unknown directory Music"},
          {"resolve_directory", json::object(), false, "missing required key directory"},
      },
      [&](auto& command, json args) { return path(command, std::move(args)); });
}

// join does not restart at a later part's leading slash, so '/data/app/' + '/sub/' + './x/../y'
// gives '/data/app/sub/y'. It drops empty parts, keeps a trailing slash, keeps a '..' that climbs
// above a relative start, and answers '.' for an empty list. resolve instead restarts at an
// absolute part, so '/a', '/b', 'c' gives '/b/c'.
TEST_F(PathPluginTest, WorksOnPathTextAlone) {
  // resolve makes a relative result absolute against the process's working directory, so the
  // expected value is built from it at run time.
  const std::string cwd = std::filesystem::current_path().string();
  // basename strips ext only when something is left, so '/a/.wav' with ext '.wav' stays '.wav'.
  // extname ignores the leading dot of a hidden name and any dot in a folder name. 'sep' is not a
  // command, so the host answers that it was not found.
  expect_answers(
      {
          {"join",
           {{"paths", {"/data/app", "local_recordings", "a.wav"}}},
           true,
           "/data/app/local_recordings/a.wav"},
          {"join", {{"paths", {"/data/app/", "/sub/", "./x/../y"}}}, true, "/data/app/sub/y"},
          {"join", {{"paths", {"a", "", "b/"}}}, true, "a/b/"},
          {"join", {{"paths", {"a", "../.."}}}, true, ".."},
          {"join", {{"paths", json::array()}}, true, "."},
          {"join",
           {{"paths", "/a"}},
           false,
           "invalid type for key paths, expected a list of strings"},
          {"join",
           {{"paths", {"/a", 1}}},
           false,
           "invalid type for key paths, expected a list of strings"},
          {"normalize", {{"path", "/a//b/./c/../d/"}}, true, "/a/b/d/"},
          {"normalize", {{"path", "/../x"}}, true, "/x"},
          {"normalize", {{"path", ""}}, true, "."},
          {"dirname", {{"path", "/a/b/c.wav"}}, true, "/a/b"},
          {"dirname", {{"path", "/a/b//"}}, true, "/a"},
          {"dirname", {{"path", "/a"}}, true, "/"},
          {"dirname", {{"path", "/"}}, true, "/"},
          {"dirname", {{"path", "c.wav"}}, true, "."},
          {"basename", {{"path", "/a/b/c.wav"}}, true, "c.wav"},
          {"basename", {{"path", "/a/b/c.wav"}, {"ext", ".wav"}}, true, "c"},
          {"basename", {{"path", "/a/.wav"}, {"ext", ".wav"}}, true, ".wav"},
          {"basename", {{"path", "/a/b/"}}, true, "b"},
          {"basename", {{"path", "/"}}, true, "/"},
          {"extname", {{"path", "/a/b.tar.gz"}}, true, ".gz"},
          {"extname", {{"path", "/a.d/file"}}, true, ""},
          {"extname", {{"path", "/a/.hidden"}}, true, ""},
          {"extname", {{"path", "/a/name."}}, true, "."},
          {"is_absolute", {{"path", "/a"}}, true, true},
          {"is_absolute", {{"path", "a/b"}}, true, false},
          {"resolve", {{"paths", {"/a/b", "../c", "d/"}}}, true, "/a/c/d"},
          {"resolve", {{"paths", {"/a", "/b", "c"}}}, true, "/b/c"},
          {"resolve", {{"paths", {"x", "y"}}}, true, cwd + "/x/y"},
          {"dirname", json::object(), false, "missing required key path"},
          {"sep", json::object(), false, "Command plugin:path|sep not found"},
      },
      [&](auto& command, json args) { return path(command, std::move(args)); });
}

}  // namespace
