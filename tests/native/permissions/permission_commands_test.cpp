/*
 * Tests the permission commands against the fake platform. It covers how each state maps to the
 * status flags, which names parse, and what each check, request, settings opening and autostart
 * switch asks of the platform and answers. Most tests are tables of cases run in a loop, each with
 * a fresh script and log. Whole log fields are compared, so an extra or missing call fails, and
 * SCOPED_TRACE labels each row in a failure.
 */
#include "permissions/mod/permission_commands.hpp"

#include <gtest/gtest.h>

#include "fake_permission_platform.hpp"

using namespace testing_support;
using namespace murvel::permissions;

namespace {

TEST(PermissionStatus, FlagsFollowTheStateAndKeysKeepTheirOrder) {
  // Only NotDetermined can be requested, Denied and Restricted both send the user to settings, and
  // Granted sets neither flag. Comparing the dump text also checks the key order, not just the
  // values.
  const std::vector<std::pair<PermissionState, std::string>> cases = {
      {PermissionState::Granted,
       R"({"status":"granted","can_request":false,"requires_settings":false})"},
      {PermissionState::Denied,
       R"({"status":"denied","can_request":false,"requires_settings":true})"},
      {PermissionState::NotDetermined,
       R"({"status":"notdetermined","can_request":true,"requires_settings":false})"},
      {PermissionState::Restricted,
       R"({"status":"restricted","can_request":false,"requires_settings":true})"},
  };
  for (const auto& [state, json] : cases) EXPECT_EQ(to_json(status_of(state)).dump(), json);
}

TEST(PermissionType, AcceptsOnlyTheExactNames) {
  // Matching is exact: a different letter case, a leading space, an unknown name or the empty
  // string each give nullopt.
  const std::vector<std::pair<std::string, std::optional<PermissionType>>> cases = {
      {"microphone", PermissionType::Microphone},
      {"screenrecording", PermissionType::ScreenRecording},
      {"accessibility", PermissionType::Accessibility},
      {"autostart", PermissionType::Autostart},
      {"Microphone", std::nullopt},
      {"screenRecording", std::nullopt},
      {" microphone", std::nullopt},
      {"camera", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(parse_permission_type(name), type) << name;
}

struct MicrophoneCase {
  const char* name;
  shell::Result<PermissionState> probed;
  bool request;              // request_permission instead of check_permission
  PermissionState answered;  // the check's status (a request answers null)
  // The reason a check's status carries, expected only when there is no input device.
  std::optional<std::string> reason;
  std::vector<std::string> diagnostics;
  // Every record() call in order; a request case starts with a stateless write.
  std::vector<std::optional<PermissionState>> consent;
};

TEST(MicrophonePermission, ProbeOutcomesGiveAnswerDiagnosticAndConsentWrites) {
  const auto none = std::optional<PermissionState>{};
  const auto no_device =
      shell::make_error("No input device available: Element not found. (0x80070490)");
  // A failed probe answers NotDetermined to a check but is recorded as Denied after a request, and
  // its diagnostic starts with initialization failed instead of check error. The time-out error
  // logs a diagnostic but sets no reason.
  const std::vector<MicrophoneCase> cases = {
      {"check granted",
       PermissionState::Granted,
       false,
       PermissionState::Granted,
       {},
       {},
       {PermissionState::Granted}},
      {"check denied",
       PermissionState::Denied,
       false,
       PermissionState::Denied,
       {},
       {},
       {PermissionState::Denied}},
      // No device is a lasting state: the answer says why, so the page stops asking.
      {"check without a device",
       no_device,
       false,
       PermissionState::NotDetermined,
       "No input device available: Element not found. (0x80070490)",
       {"Microphone check error: No input device available: Element not found. (0x80070490)"},
       {PermissionState::NotDetermined}},
      {"check that ran out of time",
       shell::make_error("The sound server did not open mic in time"),
       false,
       PermissionState::NotDetermined,
       {},
       {"Microphone check error: The sound server did not open mic in time"},
       {PermissionState::NotDetermined}},
      {"request granted",
       PermissionState::Granted,
       true,
       {},
       {},
       {},
       {none, PermissionState::Granted}},
      {"request denied",
       PermissionState::Denied,
       true,
       {},
       {},
       {},
       {none, PermissionState::Denied}},
      {"request without a device",
       no_device,
       true,
       {},
       {},
       {"Microphone initialization failed: No input device available: Element not found. "
        "(0x80070490)"},
       {none, PermissionState::Denied}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformScript script;
    script.microphone = c.probed;
    PlatformLog log;
    auto platform = fake_platform(script, log);
    if (c.request) {
      // A request answers success even when the probe fails; the outcome shows only in the
      // diagnostics and consent writes.
      EXPECT_TRUE(request_permission(platform, PermissionType::Microphone));
    } else {
      auto expected = status_of(c.answered);
      expected.reason = c.reason;
      EXPECT_EQ(check_permission(platform, PermissionType::Microphone), expected);
    }
    // Checking and requesting each probe exactly once.
    EXPECT_EQ(log.microphone_probes, 1);
    EXPECT_EQ(log.diagnostics, c.diagnostics);
    EXPECT_EQ(log.consent, c.consent);
  }
}

struct CheckCase {
  PermissionType type;
  bool screen;
  shell::Result<bool> autostart;
  PermissionState expected;
};

TEST(CheckPermission, ScreenAccessibilityAndAutostart) {
  // Accessibility is granted even when screen capture is refused, so it does not follow the screen
  // probe. Autostart is granted only when is_enabled succeeds with true; both false and a read
  // error give NotDetermined.
  const std::vector<CheckCase> cases = {
      {PermissionType::ScreenRecording, true, false, PermissionState::Granted},
      {PermissionType::ScreenRecording, false, false, PermissionState::Denied},
      {PermissionType::Accessibility, false, false, PermissionState::Granted},
      {PermissionType::Autostart, true, true, PermissionState::Granted},
      {PermissionType::Autostart, true, false, PermissionState::NotDetermined},
      {PermissionType::Autostart, true, shell::make_error("unreadable"),
       PermissionState::NotDetermined},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(to_string(c.type)) + " " + std::string(to_string(c.expected)));
    PlatformScript script;
    script.screen = c.screen;
    script.autostart_enabled = c.autostart;
    PlatformLog log;
    auto platform = fake_platform(script, log);
    EXPECT_EQ(check_permission(platform, c.type), status_of(c.expected));
    // Only the microphone is recorded in the consent store.
    EXPECT_TRUE(log.consent.empty());
    EXPECT_EQ(log.microphone_probes, 0);
  }
}

TEST(CheckAllPermissions, AnswersTheFourTypesInOrder) {
  PlatformScript script;
  script.microphone = shell::make_error("No input device available: none");
  script.screen = false;
  PlatformLog log;
  auto platform = fake_platform(script, log);
  // Keys come as microphone, screenrecording, accessibility, autostart, and a reason is appended
  // after the three flags as a fourth key. The default script reads autostart as false, hence
  // notdetermined.
  auto all = check_all_permissions(platform);
  EXPECT_EQ(
      all.dump(),
      R"({"microphone":{"status":"notdetermined","can_request":true,"requires_settings":false,)"
      R"("reason":"No input device available: none"},)"
      R"("screenrecording":{"status":"denied","can_request":false,"requires_settings":true},)"
      R"("accessibility":{"status":"granted","can_request":false,"requires_settings":false},)"
      R"("autostart":{"status":"notdetermined","can_request":true,"requires_settings":false}})");
  // Only the microphone failure produces a diagnostic; the refused screen does not.
  EXPECT_EQ(log.diagnostics,
            std::vector<std::string>{"Microphone check error: No input device available: none"});
}

struct RequestCase {
  PermissionType type;
  shell::Result<void> change;
  std::optional<std::string> error;
  std::vector<std::string> start_at_login;
};

TEST(RequestPermission, OnlyAutostartActsBesidesTheMicrophone) {
  // Screen recording and accessibility requests succeed without probing, opening pages or writing
  // consent. Autostart calls enable once and prefixes any failure.
  const std::vector<RequestCase> cases = {
      {PermissionType::ScreenRecording, {}, std::nullopt, {}},
      {PermissionType::Accessibility, {}, std::nullopt, {}},
      {PermissionType::Autostart, {}, std::nullopt, {"enable"}},
      {PermissionType::Autostart,
       shell::make_error("read-only folder"),
       "Failed to enable auto-start: read-only folder",
       {"enable"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(to_string(c.type)));
    PlatformScript script;
    script.autostart_change = c.change;
    PlatformLog log;
    auto platform = fake_platform(script, log);
    auto requested = request_permission(platform, c.type);
    // Turns the result into an optional error so that success and each failure text compare in one
    // expectation.
    EXPECT_EQ(requested ? std::nullopt : std::optional(requested.error()), c.error);
    EXPECT_EQ(log.start_at_login, c.start_at_login);
    EXPECT_EQ(log.microphone_probes + log.screen_probes, 0);
    EXPECT_TRUE(log.consent.empty() && log.pages.empty());
  }
}

TEST(SetAutostart, PassesTheSwitchAndNamesTheFailedDirection) {
  const std::vector<std::tuple<bool, shell::Result<void>, std::optional<std::string>>> cases = {
      {true, {}, std::nullopt},
      {false, {}, std::nullopt},
      {true, shell::make_error("no home"), "Failed to enable auto-start: no home"},
      {false, shell::make_error("busy"), "Failed to disable auto-start: busy"},
  };
  for (const auto& [enable, change, error] : cases) {
    PlatformScript script;
    script.autostart_change = change;
    PlatformLog log;
    auto platform = fake_platform(script, log);
    // Takes the StartAtLogin hook directly instead of the whole platform; the message names enable
    // or disable according to the requested direction.
    auto changed = set_autostart(*platform.start_at_login, enable);
    EXPECT_EQ(changed ? std::nullopt : std::optional(changed.error()), error);
    EXPECT_EQ(log.start_at_login, std::vector<std::string>{enable ? "enable" : "disable"});
  }
}

struct SettingsCase {
  const char* name;
  PermissionType type;
  std::map<SettingsPage, std::int64_t> failing;
  std::vector<SettingsPage> tried;
  std::optional<std::string> error;
};

TEST(OpenSystemSettings, FallsBackToTheSettingsHomeAndReportsItsCode) {
  using P = SettingsPage;
  // Each type starts at its own page, and a failed page falls back to the settings home; the error
  // carries the code of the last page tried. For screen recording the chain is ScreenCapture,
  // Home, Privacy, Home: with ScreenCapture 31, Privacy 8 and Home 0 all failing, four pages are
  // tried and the error reports 0.
  const std::vector<SettingsCase> cases = {
      {"microphone page", PermissionType::Microphone, {}, {P::Microphone}, std::nullopt},
      {"microphone page missing",
       PermissionType::Microphone,
       {{P::Microphone, 2}},
       {P::Microphone, P::Home},
       std::nullopt},
      {"nothing opens",
       PermissionType::Microphone,
       {{P::Microphone, 2}, {P::Home, 31}},
       {P::Microphone, P::Home},
       "ShellExecuteW failed with code: 31"},
      {"startup apps", PermissionType::Autostart, {}, {P::StartupApps}, std::nullopt},
      {"startup apps, negative code",
       PermissionType::Autostart,
       {{P::StartupApps, 5}, {P::Home, -1}},
       {P::StartupApps, P::Home},
       "ShellExecuteW failed with code: -1"},
      {"screen capture page",
       PermissionType::ScreenRecording,
       {},
       {P::ScreenCapture},
       std::nullopt},
      {"screen capture page missing",
       PermissionType::ScreenRecording,
       {{P::ScreenCapture, 31}},
       {P::ScreenCapture, P::Home},
       std::nullopt},
      {"screen: home fails, privacy opens",
       PermissionType::ScreenRecording,
       {{P::ScreenCapture, 31}, {P::Home, 31}},
       {P::ScreenCapture, P::Home, P::Privacy},
       std::nullopt},
      {"screen: nothing opens",
       PermissionType::ScreenRecording,
       {{P::ScreenCapture, 31}, {P::Privacy, 8}, {P::Home, 0}},
       {P::ScreenCapture, P::Home, P::Privacy, P::Home},
       "ShellExecuteW failed with code: 0"},
      {"accessibility opens nothing",
       PermissionType::Accessibility,
       {{P::Home, 31}},
       {},
       std::nullopt},
  };
  // A failure is the page's presence in the map, so code 0 fails just as 31 does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformScript script;
    script.failing_pages = c.failing;
    PlatformLog log;
    auto platform = fake_platform(script, log);
    // Accessibility opens no page at all and succeeds, even with Home scripted to fail.
    auto opened = open_system_settings(platform, c.type);
    EXPECT_EQ(opened ? std::nullopt : std::optional(opened.error()), c.error);
    EXPECT_EQ(log.pages, c.tried);
  }
}

}  // namespace
