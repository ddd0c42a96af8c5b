#include "lib/app_handlers.hpp"

#include <gtest/gtest.h>

#include "fake_app.hpp"
#include "shell/log_text.hpp"

using namespace testing_support;
using Log = std::vector<std::string>;

namespace {

const Log kForward = {"main.show", "main.unminimize", "main.set_focus"};

Log concat(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MenuEvents, EachItemHasItsEffectAfterTheMainWindowComesForward) {
  const std::vector<std::pair<std::string, Log>> cases = {
      {"logout", concat(kForward, {"emit menu-logout"})},
      {"view_tasks", concat(kForward, {"emit menu-view-tasks"})},
      {"close_to_tray", concat(kForward, {"main.hide"})},
      {"show_murvel_tray", concat(kForward, kForward)},
      {"new_conversation", concat(concat(kForward, kForward), {"emit menu-new-conversation"})},
      {"check_for_updates", concat(kForward, {"emit check-for-updates"})},
      {"new_conversation_tray", concat(concat(kForward, kForward), {"emit menu-new-conversation"})},
      {"check_for_updates_tray", concat(concat(kForward, {"emit check-for-updates"}), kForward)},
      {"unknown_item", kForward},
      {"Logout", kForward},
  };
  for (const auto& [id, expected] : cases) {
    auto app = std::make_shared<FakeApp>();
    app->add_window("main");
    murvel::on_menu_event(app, id, [](const shell::AppPtr&, auto) { FAIL(); });
    EXPECT_EQ(app->log, expected) << id;
  }
}

// Quitting takes the orderly exit, once the guard agrees.
TEST(MenuEvents, QuitExitsInOrderWhenTheGuardAgreesAndNeedsAMainWindow) {
  for (bool agrees : {true, false}) {
    auto app = std::make_shared<FakeApp>();
    app->add_window("main");
    int asked = 0;
    murvel::on_menu_event(app, "quit_murvel_tray", [&](const shell::AppPtr&, auto decided) {
      ++asked;
      decided(agrees);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(app->log, agrees ? concat(kForward, {"exit 0"}) : kForward) << agrees;
  }

  auto empty = std::make_shared<FakeApp>();
  empty->add_window("overlay");
  for (const char* id : {"quit_murvel_tray", "logout", "show_murvel_tray"}) {
    murvel::on_menu_event(empty, id, [](const shell::AppPtr&, auto decided) { decided(true); });
  }
  EXPECT_TRUE(empty->log.empty());
}

TEST(WindowEvents, ClosingMainClosesTheSatellitesOnly) {
  auto app = std::make_shared<FakeApp>();
  for (const char* label :
       {"main", "overlay", "notification", "popup", "auto_record_popup", "other"}) {
    app->add_window(label);
  }
  murvel::on_window_event(app, app->get_window("overlay"),
                          {shell::WindowEventKind::CloseRequested});
  murvel::on_window_event(app, app->get_window("main"), {shell::WindowEventKind::Focused});
  EXPECT_TRUE(app->log.empty());

  murvel::on_window_event(app, app->get_window("main"), {shell::WindowEventKind::CloseRequested});
  EXPECT_EQ(app->log,
            (Log{"notification.close", "overlay.close", "popup.close", "auto_record_popup.close"}));
}

TEST(SecondInstance, ForwardsOnlyAnExactMurvelLinkInSecondPlace) {
  const std::string link = "murvel://auth?token=secret&uid=1";
  const std::vector<std::pair<std::vector<std::string>, Log>> cases = {
      {{"/usr/bin/murvel", link},
       {"emit deep-link-received \"" + link + "\"", "main.set_focus", "main.show",
        "main.unminimize"}},
      {{"/usr/bin/murvel", "MURVEL://auth"}, {}},
      {{"/usr/bin/murvel", "murvel:/auth"}, {}},
      {{"/usr/bin/murvel", "--flag", link}, {}},
      {{"/usr/bin/murvel"}, {}},
      {{"/usr/bin/murvel", "https://example.com"}, {}},
  };
  for (const auto& [args, expected] : cases) {
    auto app = std::make_shared<FakeApp>();
    app->add_window("main");
    testing::internal::CaptureStdout();
    murvel::on_second_instance(app, args, "/");
    auto printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app->log, expected) << args.back();
    EXPECT_EQ(printed.find("secret"), std::string::npos) << "a token reached the log: " << printed;
    EXPECT_EQ(printed.rfind("Second instance detected with args: [", 0), 0u) << printed;
  }
}

TEST(SecondInstance, ALinkCannotForgeALogLine) {
  auto app = std::make_shared<FakeApp>();
  app->add_window("main");
  testing::internal::CaptureStdout();
  murvel::on_second_instance(app, {"/usr/bin/murvel", "murvel://x\n[shell] forged\r\x1b[2J"}, "/");
  auto printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "Second instance detected with args: [\"/usr/bin/murvel\", "
            "\"murvel://x\\n[shell] forged\\r\\u{1b}[2J\"]\n"
            "Forwarding deep link to existing instance: murvel://x\\n[shell] "
            "forged\\r\\u{1b}[2J\n");
}

TEST(LogText, ControlCharactersBecomeEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0x", 5), "nul\\u{0}x"},
      {"\x1b[31mred\x7f", "\\u{1b}[31mred\\u{7f}"},
      {"c1 \xC2\x9B csi", "c1 \\u{9b} csi"},
      {"Grüße – 録音", "Grüße – 録音"},
      {"cut \xC2", "cut \xC2"},
  };
  for (const auto& [raw, logged] : cases) EXPECT_EQ(shell::log_safe(raw), logged) << raw;
}

TEST(SecondInstance, LogsArgumentsInDebugNotation) {
  EXPECT_EQ(murvel::format_args_for_log({"/bin/murvel", "a \"b\"\\\n"}),
            "[\"/bin/murvel\", \"a \\\"b\\\"\\\\\\n\"]");
  EXPECT_EQ(murvel::format_args_for_log({"murvel://auth?token=x"}), "[\"murvel://auth?…\"]");
}

}  // namespace
