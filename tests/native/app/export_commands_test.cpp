/*
 * Drives export_recording_assets, and once download_audio_file, through call_command against a
 * FakeApp, with HOME and XDG_CONFIG_HOME under a temporary folder and the desktop and documents
 * variables unset. bridge_args builds payloads through the same IPC parser pages use, so duplicate
 * keys reach the argument reader as written. Tests check the exact refusal text for each malformed
 * entry shape and confirm that exports write only to a path the save dialog registered. The
 * spawned counter confirms that each call runs on the worker pool.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/call.hpp"
#include "shell/ipc_message.hpp"
#include "temp_folder.hpp"

using namespace testing_support;

namespace {

// The arguments as the page's bridge sends them, so repeated keys survive to the reader.
shell::Payload bridge_args(const std::string& json_text) {
  // The second argument matches the message's "key" field; on a parse failure the error is
  // reported and an empty payload is returned, so the command call still runs and fails its own
  // assertions.
  auto request = shell::parse_ipc_message(
      R"({"key":"k","id":1,"cmd":"export_recording_assets","payload":{"kind":"json","data":)" +
          json_text + "}}",
      "k");
  EXPECT_TRUE(request) << request.error();
  return request ? request->payload : shell::Payload{};
}

class ExportCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_DOCUMENTS_DIR");
  }
  TempFolder home;
  std::shared_ptr<FakeApp> app = std::make_shared<FakeApp>();
};

TEST_F(ExportCommandsTest, EntriesAreReadAsTheirStructOrRefused) {
  // An entry may be an object with filename and data or a two-element array; every shape error is
  // prefixed with the argument name and the command name.
  const std::string prefix = "invalid args `entries` for command `export_recording_assets`: ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"zipName":"x","entries":[{"filename":"a","data":""},{"filename":"b","data":"","filename":"c"}]})",
       "duplicate field `filename`"},
      {R"({"zipName":"x","entries":[{"filename":"a","data":"Zg==","data":""}]})",
       "duplicate field `data`"},
      {R"({"zipName":"x","entries":[["a","","extra"]]})",
       "invalid length 3, expected struct ExportFile with 2 elements"},
      {R"({"zipName":"x","entries":[7]})", "invalid type: integer `7`, expected struct ExportFile"},
      {R"({"zipName":"x","entries":[{"filename":"a"}]})", "missing field `data`"},
      {R"({"zipName":"x","entries":[{"filename":1,"data":""}]})",
       "invalid type: integer `1`, expected a string"},
      {R"({"zipName":"x","entries":{"filename":"a","data":""}})",
       "invalid type: map, expected a sequence"},
      {R"({"zipName":"x"})", "command export_recording_assets missing required key entries"},
  };
  for (const auto& [args, reason] : cases) {
    auto answer = call_command(app, "export_recording_assets", bridge_args(args));
    EXPECT_FALSE(answer.ok) << args;
    EXPECT_EQ(answer.value, prefix + reason) << args;
  }
  // None of the refused calls may have created the Desktop folder.
  EXPECT_FALSE(std::filesystem::exists(home.path() / "Desktop"));
}

TEST_F(ExportCommandsTest, ExportsRunOnTheWorkerPoolAndWriteWhereTheDialogSaid) {
  auto chosen = home.path() / "chosen.zip";
  // Registering the path as a save target is what permits writing outside Desktop and Documents.
  ASSERT_TRUE(app->session->add_save_target(chosen));
  // This mixes an array entry with an object entry carrying an unknown "extra" field, which is
  // ignored rather than refused; "aGk=" is the base64 data for the first file.
  auto answer = call_command(
      app, "export_recording_assets",
      bridge_args(
          R"({"zipName":"x","entries":[["a.txt","aGk="],{"filename":"b.txt","data":"","extra":1}],"outputPath":")" +
          chosen.string() + R"("})"));
  ASSERT_TRUE(answer.ok) << answer.value;
  EXPECT_EQ(answer.value, chosen.string());
  EXPECT_EQ(app->spawned, 1);
  EXPECT_TRUE(std::filesystem::file_size(chosen) > 0);

  // other.zip was never registered and lies outside Desktop and Documents, so it is refused with
  // this exact message.
  auto elsewhere = call_command(app, "export_recording_assets",
                                json_args({{"zipName", "x"},
                                           {"entries", nlohmann::json::array()},
                                           {"outputPath", (home.path() / "other.zip").string()}}));
  EXPECT_EQ(elsewhere.value,
            "Output path must be chosen in the save dialog or lie inside Desktop or Documents.");

  auto download = call_command(app, "download_audio_file",
                               json_args({{"url", "file:///etc/passwd"}, {"filename", "a.m4a"}}));
  EXPECT_EQ(download.value.get<std::string>().rfind("Failed to download audio: url not allowed", 0),
            0u);
  // Three calls give three worker-pool spawns, so refused calls still go through the pool.
  EXPECT_EQ(app->spawned, 3);
}

}  // namespace
