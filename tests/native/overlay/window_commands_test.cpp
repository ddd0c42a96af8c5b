// The satellite-window commands through the command table, against an app whose monitor
// the test sets and whose windows leave the registry a little after a close.
#include <gtest/gtest.h>

#include <thread>

#include "app/call.hpp"
#include "overlay/close_and_wait.hpp"
#include "overlay/overlay_commands.hpp"
#include "satellite_app.hpp"

using namespace testing_support;
using Notes = std::vector<std::string>;

namespace {

// 1920 by 1080 at scale 1.5 is 1280 by 720 in logical units, the space every expected position
// below is in.
const shell::Monitor kScaled{"test", {0, 0}, {1920, 1080}, 1.5};

// A plain SatelliteApp has no primary monitor; this one has kScaled.
std::shared_ptr<SatelliteApp> app_with_monitor() {
  auto app = std::make_shared<SatelliteApp>();
  app->monitor = kScaled;
  return app;
}

Answer call(const std::shared_ptr<SatelliteApp>& app, const std::string& command,
            nlohmann::json args = nlohmann::json::object()) {
  return call_command(app, command, json_args(std::move(args)));
}

// handled means the table knew the command; ok with a null value is the success answer.
void expect_null(const Answer& answer, const std::string& what) {
  EXPECT_TRUE(answer.handled) << what;
  EXPECT_TRUE(answer.ok) << what << ": " << answer.value.dump();
  EXPECT_TRUE(answer.value.is_null()) << what;
}

// Each command that acts on an existing window answers null when that window is missing, takes no
// notes and builds nothing.
TEST(WindowCommands, AMissingWindowIsNotAFailureAndNothingIsBuilt) {
  const std::pair<const char*, nlohmann::json> cases[] = {
      {"show_overlay_window", {}},
      {"close_overlay_window", {}},
      {"set_overlay_size", {{"width", 400}, {"height", 200}}},
      {"set_overlay_ignore_cursor", {{"ignore", true}}},
      {"focus_main_window", {}},
      {"hide_main_window", {}},
      {"close_notification_window", {}},
      {"set_notification_size", {{"width", 378}, {"height", 120}}},
      {"close_popup_window", {}},
      {"set_popup_size", {{"width", 378}, {"height", 120}}},
      {"close_auto_record_popup", {}},
  };
  for (const auto& [command, args] : cases) {
    auto app = app_with_monitor();
    // An empty {} in the table is a null json, so it is replaced by an empty object before the
    // call.
    expect_null(call(app, command, args.is_null() ? nlohmann::json::object() : args), command);
    EXPECT_TRUE(app->taken_notes().empty()) << command;
    EXPECT_TRUE(app->windows().empty()) << command;
  }
}

// Without a monitor there is nothing to place against, so each creating command fails with this
// text before any build.
TEST(WindowCommands, WithoutAPrimaryMonitorNoCreatingCommandBuildsAWindow) {
  const std::pair<const char*, nlohmann::json> cases[] = {
      {"create_overlay_window", nlohmann::json::object()},
      {"ensure_notification_window", nlohmann::json::object()},
      {"create_notification_window", nlohmann::json::object()},
      {"create_popup_window", nlohmann::json::object()},
      {"create_auto_record_popup", {{"platform", "zoom"}, {"platformDisplayName", "Zoom"}}},
  };
  for (const auto& [command, args] : cases) {
    auto app = std::make_shared<SatelliteApp>();
    auto answer = call(app, command, args);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.value, "No primary monitor found") << command;
    EXPECT_TRUE(app->built.empty()) << command;
  }
}

// The target windows exist, so only the argument check can fail. rfind(prefix, 0) == 0 is a
// starts-with test on the error text.
TEST(WindowCommands, ArgumentsAreCheckedBeforeAnythingHappens) {
  const std::tuple<const char*, nlohmann::json, const char*> cases[] = {
      {"set_overlay_size",
       {{"width", "400"}, {"height", 200}},
       "invalid args `width` for command `set_overlay_size`: "},
      {"set_overlay_size",
       {{"width", 400}},
       "invalid args `height` for command `set_overlay_size`: "},
      {"set_overlay_ignore_cursor",
       {{"ignore", 1}},
       "invalid args `ignore` for command `set_overlay_ignore_cursor`: "},
      {"set_popup_size",
       {{"width", true}, {"height", 1}},
       "invalid args `width` for command `set_popup_size`: "},
      {"create_auto_record_popup",
       {{"platform", "zoom"}},
       "invalid args `platformDisplayName` for command `create_auto_record_popup`: "},
      {"create_auto_record_popup",
       {{"platform", 7}, {"platformDisplayName", "Zoom"}},
       "invalid args `platform` for command `create_auto_record_popup`: "},
  };
  for (const auto& [command, args, prefix] : cases) {
    auto app = app_with_monitor();
    app->add("overlay");
    app->add("popup");
    auto answer = call(app, command, args);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.value.get<std::string>().rfind(prefix, 0), 0u) << answer.value;
    EXPECT_TRUE(app->taken_notes().empty()) << command;
  }
}

// The old overlay is closed, and its label must be freed before the new build, so the close note
// comes first.
TEST(WindowCommands, TheOverlayIsReplacedOnlyOnceTheOldOneHasFreedItsLabel) {
  auto app = app_with_monitor();
  app->add("overlay");
  expect_null(call(app, "create_overlay_window"), "create over an existing overlay");
  EXPECT_EQ(app->taken_notes(), (Notes{"overlay.close", "build overlay"}));
  ASSERT_EQ(app->built.size(), 1u);
  const auto& options = app->built[0];
  EXPECT_EQ(options.page, "overlay.html");
  EXPECT_EQ(options.width, 561);
  EXPECT_EQ(options.height, 416);
  // Centred in the logical width: (1280 - 561) / 2 = 359.5.
  EXPECT_EQ(options.x, 359.5);
  EXPECT_EQ(options.y, 48);
  EXPECT_FALSE(options.visible);
  EXPECT_FALSE(options.focused);
  EXPECT_FALSE(options.resizable);
  EXPECT_FALSE(options.decorations);
  EXPECT_FALSE(options.shadow);
  EXPECT_TRUE(options.transparent && options.always_on_top && options.visible_on_all_workspaces &&
              options.skip_taskbar);
}

// One thread builds; the other finds that overlay, closes it and builds again, leaving one window
// with both answers empty.
TEST(WindowCommands, TwoCreatesAtOnceLeaveOneOverlayAndBothAnswerNull) {
  auto app = app_with_monitor();
  shell::Result<void> first, second;
  {
    std::jthread a([&] { first = murvel::overlay::create_overlay_window(*app); });
    std::jthread b([&] { second = murvel::overlay::create_overlay_window(*app); });
  }
  EXPECT_TRUE(first) << first.error();
  EXPECT_TRUE(second) << second.error();
  EXPECT_EQ(app->taken_notes(), (Notes{"build overlay", "overlay.close", "build overlay"}));
  EXPECT_EQ(app->windows().size(), 1u);
}

TEST(WindowCommands, ALabelThatIsNeverFreedFailsTheWaitInsteadOfHanging) {
  auto app = app_with_monitor();
  // With no close delay the closed window never leaves the registry, so the wait gives up after 50
  // ms with this error.
  app->close_delay.reset();
  app->add("auto_record_popup");
  auto waited =
      murvel::overlay::close_and_wait(*app, "auto_record_popup", std::chrono::milliseconds(50));
  ASSERT_FALSE(waited);
  EXPECT_EQ(waited.error(), "the window `auto_record_popup` did not close in time");
}

// Physical 842 by 624 at (720, 72) is 561.3 by 416 at (480, 48) logically. The centre x is 480 +
// 280.7 = 760.7; minus half the new width, 200, that gives 560.7, and the top stays at 48.
TEST(WindowCommands, ResizingTheOverlayKeepsItsCentreAndTop) {
  auto app = app_with_monitor();
  auto overlay = app->add("overlay");
  overlay->outer = {720, 72};
  overlay->size = {842, 624};
  overlay->scale = 1.5;
  expect_null(call(app, "set_overlay_size", {{"width", 400}, {"height", 200}}), "resize");
  EXPECT_EQ(app->taken_notes(),
            (Notes{"overlay.set_size 400x200", "overlay.set_position 560.7,48"}));
}

// Each command touches only its own window: focus runs show, unminimize and focus in that order,
// the prompt is hidden rather than closed, and nothing is built.
TEST(WindowCommands, MainAndOverlayOperationsGoToTheirWindowInOrder) {
  const std::tuple<const char*, nlohmann::json, Notes> cases[] = {
      {"focus_main_window", {}, {"main.show", "main.unminimize", "main.set_focus"}},
      {"hide_main_window", {}, {"main.hide"}},
      {"show_overlay_window", {}, {"overlay.show"}},
      {"close_overlay_window", {}, {"overlay.close"}},
      {"set_overlay_ignore_cursor", {{"ignore", true}}, {"overlay.ignore_cursor true"}},
      {"set_overlay_ignore_cursor", {{"ignore", false}}, {"overlay.ignore_cursor false"}},
      {"close_notification_window", {}, {"notification.hide"}},
      {"set_notification_size",
       {{"width", 378}, {"height", 150}},
       {"notification.set_size 378x150"}},
      {"close_popup_window", {}, {"popup.close"}},
      {"set_popup_size", {{"width", 300}, {"height", 90.5}}, {"popup.set_size 300x90.5"}},
      {"close_auto_record_popup", {}, {"auto_record_popup.close"}},
  };
  for (const auto& [command, args, expected] : cases) {
    auto app = app_with_monitor();
    for (const char* label : {"main", "overlay", "notification", "popup", "auto_record_popup"})
      app->add(label);
    expect_null(call(app, command, args.is_null() ? nlohmann::json::object() : args), command);
    EXPECT_EQ(app->taken_notes(), expected) << command;
    EXPECT_TRUE(app->built.empty()) << command;
  }
}

// A failing show ends focus_main_window; its error text becomes the answer, and no later step
// leaves a note.
TEST(WindowCommands, AFailedStepOfFocusMainWindowEndsIt) {
  auto app = app_with_monitor();
  app->add("main")->show_fails = true;
  auto answer = call(app, "focus_main_window");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.value, "window main is closed");
  EXPECT_TRUE(app->taken_notes().empty());
}

// Built once; after that, each create shows the prompt and emits notification-ui-ready itself.
TEST(CardCommands, ThePromptIsBuiltOnceThenOnlyShownWithReadiness) {
  auto app = app_with_monitor();
  expect_null(call(app, "ensure_notification_window"), "ensure");
  expect_null(call(app, "ensure_notification_window"), "ensure again");
  EXPECT_EQ(app->taken_notes(), (Notes{"build notification"}));
  expect_null(call(app, "create_notification_window"), "create after ensure");
  expect_null(call(app, "close_notification_window"), "hide");
  expect_null(call(app, "create_notification_window"), "create after hide");
  EXPECT_EQ(app->taken_notes(),
            (Notes{"build notification", "notification.show", "emit notification-ui-ready null",
                   "notification.hide", "notification.show", "emit notification-ui-ready null"}));
  ASSERT_EQ(app->built.size(), 1u);
  EXPECT_EQ(app->built[0].page, "notification.html");
  // Top right with a 20 margin: 1280 - 378 - 20 = 882.
  EXPECT_EQ(app->built[0].x, 882);
  EXPECT_EQ(app->built[0].y, 20);
  EXPECT_EQ(app->built[0].width, 378);
  EXPECT_EQ(app->built[0].height, 80);
  EXPECT_FALSE(app->built[0].visible);
}

// A freshly built page sends its own readiness, so create only builds and shows.
TEST(CardCommands, ANewPromptAnnouncesItselfSoTheCommandSendsNothing) {
  auto app = app_with_monitor();
  expect_null(call(app, "create_notification_window"), "create");
  EXPECT_EQ(app->taken_notes(), (Notes{"build notification", "notification.show"}));
}

// The second create finds the existing popup and shows it again.
TEST(CardCommands, TwoPopupsMakeOneWindowShownTwice) {
  auto app = app_with_monitor();
  expect_null(call(app, "create_popup_window"), "first");
  expect_null(call(app, "create_popup_window"), "second");
  EXPECT_EQ(app->taken_notes(), (Notes{"build popup", "popup.show", "popup.show"}));
  ASSERT_EQ(app->built.size(), 1u);
  EXPECT_EQ(app->built[0].page, "popup.html");
  EXPECT_EQ(app->built[0].x, 882);
}

// The error from show is the answer, and the built window stays registered.
TEST(CardCommands, AFailedShowLeavesTheBuiltWindowAndAnswersItsText) {
  auto app = app_with_monitor();
  app->add("popup")->show_fails = true;
  auto answer = call(app, "create_popup_window");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.value, "window popup is closed");
  EXPECT_NE(app->get_window("popup"), nullptr);
}

// A newer notice closes the older one and builds anew. Texts are percent-encoded as UTF-8, so é
// and ô each become two escaped bytes.
TEST(CardCommands, TheNoticeCarriesItsTextsEncodedAndReplacesAnOlderOne) {
  auto app = app_with_monitor();
  expect_null(call(app, "create_auto_record_popup",
                   {{"platform", "google_meet"}, {"platformDisplayName", "Google Meet"}}),
              "first notice");
  expect_null(call(app, "create_auto_record_popup",
                   {{"platform", "teams"}, {"platformDisplayName", "Tom & Jérôme"}}),
              "second notice");
  EXPECT_EQ(app->taken_notes(),
            (Notes{"build auto_record_popup", "auto_record_popup.show", "auto_record_popup.close",
                   "build auto_record_popup", "auto_record_popup.show"}));
  ASSERT_EQ(app->built.size(), 2u);
  EXPECT_EQ(app->built[0].page,
            "auto-record-popup.html?platform=google_meet&platformDisplayName=Google%20Meet");
  EXPECT_EQ(
      app->built[1].page,
      "auto-record-popup.html?platform=teams&platformDisplayName=Tom%20%26%20J%C3%A9r%C3%B4me");
  // Flush with the right edge: 1280 - 378 = 902.
  EXPECT_EQ(app->built[1].x, 902);
  EXPECT_EQ(app->built[1].y, 20);
}

}  // namespace
