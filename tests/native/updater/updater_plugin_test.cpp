/*
 * Runs the updater plugin end to end against a local release server and a signing key made fresh
 * for each test. Each test writes a small shell-script program with mode 0755 into its own
 * temporary folder and starts the plugin with endpoints and a public key. It publishes a manifest
 * and a build, then calls "check" and passes the returned rid to "download_and_install". Passing
 * cases check that the file was replaced, kept its permissions, left no extra files behind and
 * reported progress events in order. Refused cases check for an error substring and that the
 * program is byte-for-byte unchanged.
 */
#include "shell/plugins/updater/updater_plugin.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "answer.hpp"
#include "fake_app.hpp"
#include "release_server.hpp"
#include "temp_folder.hpp"
#include "test_signing_key.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace updater_test;
using testing_support::Answer;
using testing_support::call_plugin;

namespace {

// The default endpoint template expands to this path on this platform;
// TheSameOrAnOlderReleaseIsNoUpdate depends on that when it compares every requested path against
// it.
constexpr const char* kManifestPath = "/latest-linux-x86_64.json";
// The installed program echoes the current version, and expect_installed_untouched compares the
// file's bytes against this exact text.
const std::string kInstalled = std::string("#!/bin/sh\necho ") + MURVEL_VERSION + "\n";

// Reads in binary mode, so comparisons against builds are exact byte for byte.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A build bigger than one progress step, so progress comes in several events.
std::string new_build(const std::string& version) {
  std::string build = "#!/bin/sh\necho " + version + "\n";
  // Appends numbered comment lines until the build reaches at least 200 KiB (204800 bytes), so the
  // script still runs and prints its version.
  for (int i = 0; build.size() < 200 * 1024; ++i) build += "# padding " + std::to_string(i) + "\n";
  return build;
}

// Reads deployment.updatePubkey from the app's JSON configuration; a missing key makes
// get<std::string>() throw.
std::string configured_update_key() {
  return json::parse(read_file(MURVEL_APP_JSON))["deployment"]["updatePubkey"].get<std::string>();
}

// The installed program is a file in a folder of its own; the release server and the
// signing key are made fresh for each test.
class UpdaterPluginTest : public ::testing::Test {
 protected:
  // The 0755 mode is set here so tests can check that an install keeps it. The "main" window gives
  // emitted progress events a target label.
  void SetUp() override {
    std::ofstream(program, std::ios::binary) << kInstalled;
    fs::permissions(program, fs::perms(0755));
    app->add_window("main");
  }

  // With no endpoints given, a single templated endpoint on the local server is used. ASSERT_TRUE
  // inside a helper returns only from the helper, not from the test.
  void start(const std::string& pubkey, std::vector<std::string> endpoints = {}) {
    if (endpoints.empty()) endpoints = {server.url("/latest-{{target}}-{{arch}}.json")};
    auto started = plugin.initialize(app, json{{"endpoints", endpoints}, {"pubkey", pubkey}});
    ASSERT_TRUE(started) << started.error();
  }

  // Publishes `build` as release `version` with the given signature file.
  void publish(const std::string& version, Route build, const std::string& signature) {
    // The manifest also lists a Windows build, so the plugin must choose the linux-x86_64 entry.
    // Both platforms share the one signature.
    json manifest = {
        {"version", version},
        {"notes", "Faster uploads"},
        {"pub_date", "2025-01-15T10:00:00Z"},
        {"platforms",
         {{"linux-x86_64", {{"url", server.url("/murvel-" + version)}, {"signature", signature}}},
          {"windows-x86_64", {{"url", server.url("/murvel.msi")}, {"signature", signature}}}}}};
    server.serve(kManifestPath, {200, manifest.dump()});
    server.serve("/murvel-" + version, std::move(build));
  }

  // Records a failure when the plugin gives no answer, but still returns the answer so the caller
  // can go on checking it.
  Answer call(const std::string& command, json args = json::object()) {
    auto answer = call_plugin(plugin, app, command, std::move(args));
    EXPECT_TRUE(answer.answered) << command;
    return answer;
  }

  // Checks, expects an update, and downloads and installs it.
  Answer check_and_install() {
    // A null value from check means no update, and in that case the answer is returned without
    // trying an install.
    auto found = call("check");
    EXPECT_TRUE(found.ok && found.value.is_object()) << found.value;
    if (!found.value.is_object()) return found;
    return call("download_and_install", {{"rid", found.value["rid"]}});
  }

  void expect_installed_untouched(const std::string& what) {
    EXPECT_EQ(read_file(program), kInstalled) << what;
    // Permissions are compared as well as contents, so a replacement that loses the executable bit
    // also fails.
    EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755)) << what;
    // Neither a staged update nor a backup stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << what;
  }

  // Members are initialised in declaration order. temp must come first because folder refers to
  // its path, program is built from folder, and plugin is built from program.
  testing_support::TempFolder temp;
  const fs::path& folder = temp.path();
  fs::path program = folder / "murvel";
  ReleaseServer server;
  TestSigningKey key;
  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  shell::plugins::UpdaterPlugin plugin{program};
};

// The plugin is started only once. Each round restores the old program and clears recorded events,
// because the previous round replaced the file and emitted its own events.
TEST_F(UpdaterPluginTest, ANewerSignedReleaseReplacesTheProgramAndReportsProgress) {
  start(key.public_key_config());
  for (bool prehashed : {true, false}) {
    SCOPED_TRACE(prehashed ? "prehashed signature" : "legacy signature");
    std::ofstream(program, std::ios::binary | std::ios::trunc) << kInstalled;
    app->emitted_to.clear();
    const std::string build = new_build("0.4.0");
    publish("0.4.0", {200, build}, key.sign(bytes_of(build), prehashed));

    auto found = call("check");
    ASSERT_TRUE(found.ok) << found.value;
    // The exact key order of the answer is part of what is checked.
    EXPECT_EQ(found.keys, (std::vector<std::string>{"rid", "currentVersion", "version", "date",
                                                    "body", "rawJson"}));
    EXPECT_EQ(found.value["currentVersion"], MURVEL_VERSION);
    EXPECT_EQ(found.value["version"], "0.4.0");
    EXPECT_EQ(found.value["date"], "2025-01-15T10:00:00Z");
    EXPECT_EQ(found.value["body"], "Faster uploads");
    EXPECT_EQ(found.value["rawJson"]["version"], "0.4.0");
    auto rid = found.value["rid"].get<std::int64_t>();

    auto installed = call("download_and_install", {{"rid", rid}});
    ASSERT_TRUE(installed.ok) << installed.value;
    EXPECT_EQ(read_file(program), build);
    EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755));
    // A count of one means only the program is left, with no staged file or backup.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    const auto& events = app->emitted_to;
    // Because the build is bigger than one progress step, a correct run yields Started, at least
    // two Progress events and Finished.
    ASSERT_GE(events.size(), 4u);  // Started, several Progress, Finished
    std::uint64_t received = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].label, "main");
      EXPECT_EQ(events[i].event, shell::plugins::update_progress_event(rid));
      if (i == 0) {
        EXPECT_EQ(events[i].payload,
                  (json{{"event", "Started"}, {"data", {{"contentLength", build.size()}}}}));
      } else if (i + 1 == events.size()) {
        EXPECT_EQ(events[i].payload, (json{{"event", "Finished"}}));
      } else {
        EXPECT_EQ(events[i].payload["event"], "Progress");
        received += events[i].payload["data"]["chunkLength"].get<std::uint64_t>();
      }
    }
    // The chunk lengths of all Progress events must add up to the whole download. For example, a
    // 204800-byte build could arrive as several chunks whose total is 204800.
    EXPECT_EQ(received, build.size());

    // Installed means done: the same update cannot be installed twice.
    auto again = call("download_and_install", {{"rid", rid}});
    EXPECT_FALSE(again.ok);
  }
}

// Each case publishes a release broken in one way. All of them must fail with their own message
// and leave the installed program exactly as it was.
TEST_F(UpdaterPluginTest, ARefusedDownloadLeavesTheProgramUntouched) {
  start(key.public_key_config());
  const std::string build = new_build("0.4.0");
  TestSigningKey stranger;
  // Signed correctly, then the trusted-comment line is swapped, so the global signature no longer
  // covers that text.
  auto altered_comment = key.sign_lines(bytes_of(build));
  altered_comment.trusted = "trusted comment: timestamp:1800000000\tfile:murvel";
  struct Case {
    const char* name;
    Route route;
    std::string signature;
    const char* error;
  };
  const Case cases[] = {
      {"signature of other content",
       {200, build},
       key.sign(bytes_of("another build")),
       "does not match its contents"},
      {"signed with another key", {200, build}, stranger.sign(bytes_of(build)), "signed with key"},
      {"connection cut short",
       {200, build, build.size() / 2},
       key.sign(bytes_of(build)),
       "could not download"},
      {"shortened file",
       {200, build.substr(0, build.size() / 2)},
       key.sign(bytes_of(build)),
       "does not match its contents"},
      {"altered trusted comment",
       {200, build},
       altered_comment.encoded(),
       "trusted comment does not verify"},
      {"malformed signature", {200, build}, base64_text("not a signature"), "four lines"},
      {"server error", {500, "down"}, key.sign(bytes_of(build)), "HTTP 500"},
  };
  for (const auto& c : cases) {
    publish("0.4.0", c.route, c.signature);
    auto answer = check_and_install();
    ASSERT_FALSE(answer.ok) << c.name;
    EXPECT_NE(answer.value.get<std::string>().find(c.error), std::string::npos)
        << c.name << ": " << answer.value;
    expect_installed_untouched(c.name);
  }
}

// The versions tried are the same version with a "v" prefix, the same version with build metadata,
// a pre-release of it and an older one. None of them counts as newer, and the answer is null.
TEST_F(UpdaterPluginTest, TheSameOrAnOlderReleaseIsNoUpdate) {
  start(key.public_key_config());
  const std::string installed = MURVEL_VERSION;
  for (const std::string& version : {installed, "v" + installed, installed + "+build.5",
                                     installed + "-rc.1", std::string("0.0.1")}) {
    const std::string build = new_build(version);
    publish(version, {200, build}, key.sign(bytes_of(build)));
    auto answer = call("check");
    ASSERT_TRUE(answer.ok) << version << ": " << answer.value;
    EXPECT_TRUE(answer.value.is_null()) << version;
    expect_installed_untouched(version);
  }
  // Only the manifest is ever requested, so a rejected release's build is never downloaded.
  for (const auto& path : server.requests()) EXPECT_EQ(path, kManifestPath);
}

TEST_F(UpdaterPluginTest, ThePlaceholderKeyIsAConfigurationErrorAndNothingIsFetched) {
  start(configured_update_key());
  const std::string build = new_build("0.4.0");
  publish("0.4.0", {200, build}, key.sign(bytes_of(build)));
  auto answer = call("check");
  ASSERT_FALSE(answer.ok);
  // rfind with position 0 returning 0 tests for a prefix, so the message must start with this
  // text.
  EXPECT_EQ(answer.value.get<std::string>().rfind(
                "the update public key is not a valid minisign public key: ", 0),
            0u)
      << answer.value;
  // The key is rejected before any request reaches the server.
  EXPECT_TRUE(server.requests().empty());
}

// The plugin is started again for every case, each time with that case's endpoints.
TEST_F(UpdaterPluginTest, CheckOutcomes) {
  const std::string build = new_build("0.4.0");
  const std::string manifest_url = server.url(kManifestPath);
  struct Case {
    const char* name;
    std::vector<std::string> endpoints;
    Route manifest;
    // A null error means check must succeed; update then says whether an object (an update) or
    // null is expected.
    const char* error;  // none: answers `update`
    bool update = false;
  };
  json no_linux = {
      {"version", "0.4.0"},
      {"platforms",
       {{"windows-x86_64", {{"url", "https://example.com/m.msi"}, {"signature", "x"}}}}}};
  const Case cases[] = {
      {"no content", {manifest_url}, {204, ""}, nullptr},
      {"missing manifest", {manifest_url}, {404, "gone"}, "HTTP 404"},
      {"not JSON", {manifest_url}, {200, "<html>"}, "not a JSON object"},
      {"version not semantic",
       {manifest_url},
       {200, R"({"version":"latest"})"},
       "not a semantic version"},
      {"no build for this platform",
       {manifest_url},
       {200, no_linux.dump()},
       "no build for linux-x86_64"},
      {"plain http elsewhere", {"http://example.com/latest.json"}, {}, "only https"},
      {"first endpoint down, second answers",
       {server.url("/gone.json"), manifest_url},
       {},
       nullptr,
       true},
  };
  for (const auto& c : cases) {
    // Update cases publish a full release. The others serve only their own manifest route.
    if (c.update)
      publish("0.4.0", {200, build}, key.sign(bytes_of(build)));
    else
      server.serve(kManifestPath, c.manifest);
    start(key.public_key_config(), c.endpoints);
    auto answer = call("check");
    if (!c.error) {
      ASSERT_TRUE(answer.ok) << c.name << ": " << answer.value;
      EXPECT_EQ(answer.value.is_object(), c.update) << c.name << ": " << answer.value;
      continue;
    }
    ASSERT_FALSE(answer.ok) << c.name;
    EXPECT_NE(answer.value.get<std::string>().find(c.error), std::string::npos)
        << c.name << ": " << answer.value;
  }
}

// Each argument set is rejected in its own way; rid 7 was never handed out by a check.
TEST_F(UpdaterPluginTest, InstallNeedsTheIdOfAFoundUpdate) {
  start(key.public_key_config());
  const std::pair<json, const char*> cases[] = {
      {json::object(), "missing required key rid"},
      {{{"rid", "1"}}, "expected a number"},
      {{{"rid", 1.5}}, "expected an update id"},
      {{{"rid", 7}}, "there is no update 7"},
  };
  for (const auto& [args, error] : cases) {
    auto answer = call("download_and_install", args);
    ASSERT_FALSE(answer.ok) << args;
    EXPECT_NE(answer.value.get<std::string>().find(error), std::string::npos) << answer.value;
  }
  expect_installed_untouched("bad ids");
}

}  // namespace
