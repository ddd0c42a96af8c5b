/*
 * Drives the permission commands through call_command on a FakeApp, the way IPC callers reach
 * them. Argument errors are checked with their exact texts for each command that takes a
 * permission. The Linux fixture then runs the real commands with XDG_CONFIG_HOME pointed into a
 * temporary folder, so autostart writes a desktop entry there and later checks read it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/call.hpp"
#include "temp_folder.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The tail of every unknown-variant error; the rejected name comes before it, opened by a
// backtick.
const char* const kUnknownVariant =
    "`, expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`";

TEST(PermissionCommands, RejectPermissionArgumentsBeforeProbing) {
  auto app = std::make_shared<FakeApp>();
  struct Case {
    std::string command;
    shell::Payload payload;
    std::string error;
  };
  // Every permission-taking command must reject the same six inputs: wrong letter case, an unknown
  // name, an integer, null, a missing key and a bytes payload. Each is answered as handled but not
  // ok, with a text naming the command and the argument.
  std::vector<Case> cases;
  for (std::string command :
       {"check_permission_status", "request_permission", "open_system_settings"}) {
    auto prefix = "invalid args `permission` for command `" + command + "`: ";
    cases.push_back({command, json_args({{"permission", "Microphone"}}),
                     prefix + "unknown variant `Microphone" + kUnknownVariant});
    cases.push_back({command, json_args({{"permission", "camera"}}),
                     prefix + "unknown variant `camera" + kUnknownVariant});
    cases.push_back({command, json_args({{"permission", 1}}),
                     prefix + "invalid type: integer `1`, expected a string"});
    cases.push_back({command, json_args({{"permission", nullptr}}),
                     prefix + "invalid type: null, expected a string"});
    cases.push_back({command, json_args(nlohmann::json::object()),
                     prefix + "command " + command + " missing required key permission"});
    cases.push_back(
        {command, bytes_payload(),
         prefix + "command " + command +
             " expected a value for key permission but the IPC call used a bytes payload"});
  }
  // set_autostart_enabled takes a boolean, so the string "true" is refused, not converted.
  cases.push_back(
      {"set_autostart_enabled", json_args({{"enabled", "true"}}),
       "invalid args `enabled` for command `set_autostart_enabled`: invalid type: string \"true\", "
       "expected a boolean"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.payload.json.dump());
    auto answer = call_command(app, c.command, c.payload);
    EXPECT_TRUE(answer.handled);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, c.error);
  }
}

class PermissionCommandsOnLinux : public testing::Test {
 protected:
  // Overwrites the variable so autostart entries land under the temporary root, where entry()
  // expects them.
  void SetUp() override { setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1); }

  fs::path entry() const { return root_ / "config" / "autostart" / "com.example.test.desktop"; }
  Answer check(const char* permission) {
    return call_command(app_, "check_permission_status", json_args({{"permission", permission}}));
  }

  TempFolder temp_;
  // This refers to the folder's path, so temp_ must be declared first and thus constructed first.
  const fs::path& root_ = temp_.path();
  std::shared_ptr<FakeApp> app_ = std::make_shared<FakeApp>();
};

TEST_F(PermissionCommandsOnLinux, RunAsTasksAndAnswerStatusesInKeyOrder) {
  auto answer = check("accessibility");
  ASSERT_TRUE(answer.ok);
  // The single command call produced one spawned task.
  EXPECT_EQ(app_->spawned, 1);
  EXPECT_EQ(answer.keys, (std::vector<std::string>{"status", "can_request", "requires_settings"}));
  EXPECT_EQ(answer.value,
            (nlohmann::json{
                {"status", "granted"}, {"can_request", false}, {"requires_settings", false}}));

  auto all = call_command(app_, "check_all_permissions");
  ASSERT_TRUE(all.ok);
  EXPECT_EQ(all.keys, (std::vector<std::string>{"microphone", "screenrecording", "accessibility",
                                                "autostart"}));
  // Only a microphone that cannot be tried at all (no sound server here) says why.
  for (const auto& [type, status] : all.value.items()) {
    // A status has three keys, or four when a reason is attached; only the microphone may carry a
    // reason.
    EXPECT_EQ(status.size(), status.contains("reason") ? 4u : 3u) << type;
    if (type != "microphone") {
      EXPECT_FALSE(status.contains("reason")) << type;
    }
  }
}

TEST_F(PermissionCommandsOnLinux, AutostartFollowsTheXdgEntry) {
  // With no entry yet autostart is notdetermined. Enabling creates the file and makes it granted,
  // disabling removes it, and a request for autostart enables it again.
  EXPECT_EQ(check("autostart").value["status"], "notdetermined");

  auto enabled = call_command(app_, "set_autostart_enabled", json_args({{"enabled", true}}));
  ASSERT_TRUE(enabled.ok) << enabled.value;
  // A successful switch answers JSON null.
  EXPECT_EQ(enabled.value, nullptr);
  EXPECT_TRUE(fs::exists(entry()));
  EXPECT_EQ(check("autostart").value["status"], "granted");

  auto disabled = call_command(app_, "set_autostart_enabled", json_args({{"enabled", false}}));
  ASSERT_TRUE(disabled.ok) << disabled.value;
  EXPECT_FALSE(fs::exists(entry()));
  EXPECT_EQ(check("autostart").value["status"], "notdetermined");

  auto requested =
      call_command(app_, "request_permission", json_args({{"permission", "autostart"}}));
  ASSERT_TRUE(requested.ok) << requested.value;
  EXPECT_EQ(check("autostart").value["status"], "granted");
}

TEST_F(PermissionCommandsOnLinux, AutostartFailureCarriesTheCommandText) {
  // A file where the autostart folder should be: the entry cannot be written.
  fs::create_directories(root_ / "config");
  { std::ofstream(root_ / "config" / "autostart") << "not a folder"; }
  auto answer = call_command(app_, "set_autostart_enabled", json_args({{"enabled", true}}));
  ASSERT_FALSE(answer.ok);
  EXPECT_EQ(answer.value.get<std::string>().rfind("Failed to enable auto-start: ", 0), 0u)
      << answer.value;
  auto requested =
      call_command(app_, "request_permission", json_args({{"permission", "autostart"}}));
  // request_permission for autostart goes through the same enable step, so it fails with the
  // identical text.
  EXPECT_EQ(requested.value, answer.value);
}

}  // namespace
