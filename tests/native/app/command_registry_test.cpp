#include <gtest/gtest.h>

#include "app/call.hpp"

using namespace testing_support;

namespace {

struct Case {
  std::string command;
  shell::Payload payload;
  bool ok;
  nlohmann::json answer;
};

TEST(CommandRegistry, AnswersFixedCommandsAndArgumentFailures) {
  auto app = std::make_shared<FakeApp>();
  const std::vector<Case> cases = {
      {"set_recording_state", json_args({{"isRecording", true}}), true, nullptr},
      {"set_recording_state", json_args({{"isRecording", false}, {"extra", 1}}), true, nullptr},
      {"set_recording_state", json_args(nlohmann::json::object()), false,
       "invalid args `isRecording` for command `set_recording_state`: command set_recording_state "
       "missing required key isRecording"},
      {"set_recording_state", json_args({{"isRecording", "yes"}}), false,
       "invalid args `isRecording` for command `set_recording_state`: invalid type: string "
       "\"yes\", "
       "expected a boolean"},
      {"set_recording_state", json_args({{"isRecording", nullptr}}), false,
       "invalid args `isRecording` for command `set_recording_state`: invalid type: null, expected "
       "a boolean"},
      {"set_recording_state", bytes_payload(), false,
       "invalid args `isRecording` for command `set_recording_state`: command set_recording_state "
       "expected a value for key isRecording but the IPC call used a bytes payload"},
      {"start_meeting_detection", json_args({{"anything", 1}}), false,
       "Meeting detection is only supported on macOS"},
      {"start_audio_monitoring", bytes_payload(), false,
       "Audio monitoring is only supported on macOS"},
      {"stop_meeting_detection", {}, true, nullptr},
      {"check_meeting_now", {}, true, nullptr},
      {"is_detecting_meetings", {}, true, false},
      {"set_meeting_detection_debug", json_args({{"enabled", false}}), true, nullptr},
      {"set_meeting_detection_debug", json_args(nlohmann::json::object()), false,
       "invalid args `enabled` for command `set_meeting_detection_debug`: command "
       "set_meeting_detection_debug missing required key enabled"},
      {"is_meeting_detection_debug_enabled", {}, true, false},
      {"get_automation_denied_browsers", {}, true, nlohmann::json::array()},
      {"stop_audio_monitoring", {}, true, nullptr},
      {"is_monitoring_audio", {}, true, false},
      {"start_recording_spool", json_args(nlohmann::json::object()), false,
       "invalid args `sessionId` for command `start_recording_spool`: command "
       "start_recording_spool missing required key sessionId"},
      {"set_recording_spool_paused", json_args({{"paused", 1}}), false,
       "invalid args `paused` for command `set_recording_spool_paused`: invalid type: integer "
       "`1`, expected a boolean"},
      {"discard_recording_spool", json_args({{"sessionId", 5}}), false,
       "invalid args `sessionId` for command `discard_recording_spool`: invalid type: integer "
       "`5`, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.payload.json.dump());
    auto answer = call_command(app, c.command, c.payload);
    EXPECT_TRUE(answer.handled);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.value, c.answer);
  }
}

TEST(CommandRegistry, DeclinesNamesOutsideTheTableExactly) {
  auto app = std::make_shared<FakeApp>();
  for (const char* name : {"no_such_command", "GET_PLATFORM_INFO", "get_platform_info ", ""}) {
    auto answer = call_command(app, name);
    EXPECT_FALSE(answer.handled) << name;
    EXPECT_FALSE(answer.answered) << name;
  }
}

TEST(CommandRegistry, PlatformInfoKeepsKeyOrderAndIgnoresExtraMembers) {
  auto app = std::make_shared<FakeApp>();
  auto answer = call_command(app, "get_platform_info", json_args({{"unexpected", true}}));
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.keys, (std::vector<std::string>{"name", "version", "display_name"}));
  EXPECT_EQ(answer.value["name"], "linux");
  auto display = answer.value["display_name"].get<std::string>();
  EXPECT_EQ(display, "Linux " + answer.value["version"].get<std::string>());
}

TEST(CommandRegistry, DebugInfoRunsAsATaskAndNamesTheDatabase) {
  auto app = std::make_shared<FakeApp>();
  setenv("XDG_CONFIG_HOME", "/tmp/murvel-test-config", 1);
  auto answer = call_command(app, "get_debug_info");
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(app->spawned, 1);
  EXPECT_EQ(answer.keys,
            (std::vector<std::string>{"is_development", "platform", "version", "db_path"}));
  EXPECT_EQ(answer.value["is_development"], false);
  EXPECT_EQ(answer.value["version"], MURVEL_VERSION);
  EXPECT_EQ(answer.value["db_path"], "/tmp/murvel-test-config/com.example.test/murvel.db");
  EXPECT_EQ(answer.value["platform"].get<std::string>().rfind("linux ", 0), 0u);
}

}  // namespace
