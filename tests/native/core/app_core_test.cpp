/*
 * Starts a real AppCore on a fake backend with two windows, then sends page IPC messages and
 * checks the scripts the core runs back in each window. The fixture's invoke handler records each
 * app command with its caller and thread. It answers echo at once and keeps other calls open for
 * later. An authority grants only the event, app and ghost plugins. The tests cover routing and
 * refusal texts, dropping forged or outside messages, uploaded bodies, answers lost across
 * navigation, event delivery to listeners, and links that leave the app.
 */
#include "shell/core/app_core.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fake_backend.hpp"
#include "shell/context.hpp"

namespace {

using core_test::FakeBackend;
using core_test::FakeWindow;
using nlohmann::json;

// Grants the plugins named here; refuses the rest with the capability set's text.
class ListedAuthority final : public shell::CommandAuthority {
 public:
  // Any other plugin gets the access-control refusal text the page expects.
  shell::Result<shell::Grant> authorize(const shell::Caller&, const std::string& plugin,
                                        const std::string& command) const override {
    // ghost is granted though no such plugin exists, so a call to it reaches the not-found answer
    // instead.
    if (plugin == "event" || plugin == "app" || plugin == "ghost") return shell::Grant{};
    return shell::make_error("Command plugin:" + plugin + "|" + command + " not allowed by ACL");
  }
};

// What the app's invoke handler saw of one call, and the call itself to answer later.
struct Seen {
  std::string command;
  shell::Caller caller;
  bool on_ui_thread = false;
  // Kept so a test can resolve the call after the window has moved on.
  shell::InvocationPtr call;
};

class AppCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Context context;
    context.config.product_name = "Test";
    context.config.version = "1.2.3";
    context.config.identifier = "com.example.core-test";
    context.config.plugins["deep-link"] = {{"desktop", {{"schemes", {"example"}}}}};
    context.authority = std::make_shared<ListedAuthority>();
    shell::Handlers handlers;
    // Returning false for unknown_here makes the core answer "command not found". Every other
    // command is recorded under the lock, since it runs off the UI thread, and only echo is
    // answered here.
    handlers.invoke = [this](const shell::InvocationPtr& call) {
      if (call->command() == "unknown_here") return false;
      std::lock_guard lock(seen_mutex);
      seen.push_back({call->command(), call->caller(), backend->on_ui_thread(), call});
      if (call->command() == "echo") call->resolve(call->payload().json);
      return true;
    };
    core = std::make_shared<shell::core::AppCore>(std::move(context),
                                                  std::vector<shell::PluginPtr>{}, handlers);
    auto fake = std::make_unique<FakeBackend>();
    backend = fake.get();
    shell::AppFolders folders;
    folders.data = folders.config = folders.cache = folders.temp = folders.home =
        std::filesystem::temp_directory_path();
    ASSERT_TRUE(core->start(std::move(fake), folders).ok());
    main = window("main");
    satellite = window("satellite");
  }

  void TearDown() override {
    // Jobs still posted hold the core; run them before it goes.
    backend->pump_for(std::chrono::milliseconds(20));
  }

  std::shared_ptr<FakeWindow> window(const std::string& label) {
    shell::WindowOptions options;
    options.label = label;
    auto made = core->create_window(options);
    EXPECT_TRUE(made.ok());
    return std::dynamic_pointer_cast<FakeWindow>(*made);
  }

  static std::string message(int id, const std::string& command, const json& args,
                             const std::string& key = "page-key") {
    // The key defaults to page-key; a test passes another key to forge a message, and the core
    // drops it.
    return json{
        {"id", id}, {"cmd", command}, {"key", key}, {"payload", {{"kind", "json"}, {"data", args}}}}
        .dump();
  }

  void send(const std::shared_ptr<FakeWindow>& to, int id, const std::string& command,
            const json& args = json::object()) {
    core->ipc_message(to, message(id, command, args));
  }

  // The answer to call `id` in the window's scripts, or "" when none came.
  static std::string answer(const FakeWindow& window, int id) {
    // The core answers call id with a script that opens with this prefix; what follows is the ok
    // flag, the value and ");".
    std::string prefix = "window.__SHELL__&&window.__SHELL__.__resolve(" + std::to_string(id) + ",";
    for (const auto& script : window.scripts)
      if (script.rfind(prefix, 0) == 0) return script.substr(prefix.size());
    return "";
  }

  std::string await_answer(const FakeWindow& window, int id) {
    // Runs posted jobs until the answer script appears.
    backend->pump_until([&] { return !answer(window, id).empty(); });
    return answer(window, id);
  }

  std::size_t seen_count() {
    std::lock_guard lock(seen_mutex);
    return seen.size();
  }

  std::shared_ptr<shell::core::AppCore> core;
  FakeBackend* backend = nullptr;
  std::shared_ptr<FakeWindow> main, satellite;
  std::mutex seen_mutex;
  std::vector<Seen> seen;
};

TEST_F(AppCoreTest, RoutesAppCommandsToTheCommandThreadAndPluginsToTheUiThread) {
  send(satellite, 7, "echo", {{"text", "hi"}});
  EXPECT_EQ(await_answer(*satellite, 7), R"(true,{"text":"hi"});)");
  EXPECT_EQ(answer(*main, 7), "");
  ASSERT_EQ(seen_count(), 1u);
  // App commands run on the command thread, not the UI thread.
  EXPECT_FALSE(seen[0].on_ui_thread);
  // Who called is what the native side knows, whatever the page says of itself.
  EXPECT_EQ(seen[0].caller.window_label, "satellite");
  EXPECT_EQ(seen[0].caller.page_url, "app://localhost/index.html");
  EXPECT_TRUE(seen[0].caller.local_origin);

  send(main, 8, "plugin:app|version");
  EXPECT_EQ(await_answer(*main, 8), R"(true,"1.2.3");)");
}

TEST_F(AppCoreTest, RefusesWithTheTextsThePageExpects) {
  struct Case {
    std::string command;
    std::string answer;
  } cases[] = {
      {"unknown_here", R"(false,"Command unknown_here not found");)"},
      {"plugin:fs|read_file", R"(false,"Command plugin:fs|read_file not allowed by ACL");)"},
      {"plugin:ghost|call", R"(false,"plugin ghost not found");)"},
      {"plugin:app|nope", R"(false,"Command plugin:app|nope not found");)"},
  };
  // Each case takes a fresh call id, so an answer from an earlier case cannot be mistaken for this
  // one.
  int id = 1;
  for (const auto& c : cases) {
    send(main, id, c.command);
    EXPECT_EQ(await_answer(*main, id), c.answer) << c.command;
    ++id;
  }
}

TEST_F(AppCoreTest, DropsMessagesWithoutTheKeyOrFromPagesOutsideTheApp) {
  core->ipc_message(main, message(1, "echo", json::object(), "forged"));
  core->ipc_message(main, "{\"id\": 2, \"cmd\": ");
  satellite->address = "https://example.com/";
  send(satellite, 3, "echo");
  // Pumps long enough for any answer to arrive, then expects that nothing reached the handler or
  // either window.
  backend->pump_for(std::chrono::milliseconds(100));
  EXPECT_EQ(seen_count(), 0u);
  EXPECT_TRUE(main->scripts.empty());
  EXPECT_TRUE(satellite->scripts.empty());
}

// A call sent as a request body is read off the UI thread, then goes the way of any
// message: the same key check, the same answer, and nothing from a page outside the app.
TEST_F(AppCoreTest, CallsSentAsABodyAreReadOffTheUiThreadAndRoutedLikeMessages) {
  std::atomic<bool> read_on_ui_thread{true};
  core->ipc_upload(main, [&]() -> std::optional<std::string> {
    read_on_ui_thread = backend->on_ui_thread();
    return message(1, "echo", {{"text", std::string(3 << 20, 'x')}});
  });
  // A 3 << 20 = 3145728-character text comes back whole: the answer is the empty-text answer plus
  // that many characters.
  EXPECT_EQ(await_answer(*main, 1).size(), std::string(R"(true,{"text":""});)").size() + (3 << 20));
  EXPECT_FALSE(read_on_ui_thread);

  core->ipc_upload(main,
                   [] { return std::optional<std::string>(message(2, "echo", {}, "forged")); });
  core->ipc_upload(main, [] { return std::optional<std::string>(); });
  bool read_from_outside = false;
  satellite->address = "https://example.com/";
  core->ipc_upload(satellite, [&] {
    read_from_outside = true;
    return std::optional<std::string>(message(3, "echo", {}));
  });
  backend->pump_for(std::chrono::milliseconds(100));
  // Of the four uploads only the first is handled; the forged key, the empty body and the outside
  // page are all dropped.
  EXPECT_EQ(seen_count(), 1u);
  // The reader of an upload from an outside page is never called.
  EXPECT_FALSE(read_from_outside);
  EXPECT_TRUE(satellite->scripts.empty());
}

TEST_F(AppCoreTest, AnswersOfAnEarlierPageNeverReachTheNextOne) {
  send(main, 1, "hold");
  ASSERT_TRUE(backend->pump_until([&] { return seen_count() == 1; }));
  main->navigate();
  // The held call is resolved only after the page changed, so its answer must be discarded.
  seen[0].call->resolve("late");
  send(main, 2, "echo", {{"n", 2}});
  EXPECT_EQ(await_answer(*main, 2), R"(true,{"n":2});)");
  EXPECT_EQ(answer(*main, 1), "");
}

TEST_F(AppCoreTest, EventsReachOnlyListeningWindowsInOneScriptPerWindow) {
  send(main, 1, "plugin:event|listen", {{"event", "mic-audio-data"}});
  send(satellite, 1, "plugin:event|listen", {{"event", "recording-state"}});
  ASSERT_FALSE(await_answer(*main, 1).empty());
  ASSERT_FALSE(await_answer(*satellite, 1).empty());
  main->scripts.clear();
  satellite->scripts.clear();

  // Emitted from a capture thread, as audio is.
  std::thread capture([&] {
    // Fifty emits come from another thread; pumping afterwards must deliver them to main as a
    // single script.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(core->emit("mic-audio-data", {{"n", i}}).ok());
    EXPECT_TRUE(core->emit_to("satellite", "mic-audio-data", {{"n", -1}}).ok());
    // Neither targeted emit matches a listener: satellite hears only recording-state and main only
    // mic-audio-data, so both are dropped.
    EXPECT_TRUE(core->emit_to("main", "recording-state", true).ok());
  });
  capture.join();
  backend->pump_for(std::chrono::milliseconds(50));

  EXPECT_TRUE(satellite->scripts.empty());
  ASSERT_EQ(main->scripts.size(), 1u);
  std::size_t delivered = 0;
  // Counts each occurrence of the event call in the one script.
  for (std::size_t at = 0;
       (at = main->scripts[0].find("__event(\"mic-audio-data\"", at)) != std::string::npos; ++at)
    ++delivered;
  EXPECT_EQ(delivered, 50u);
  EXPECT_EQ(main->scripts[0].find("recording-state"), std::string::npos);
}

TEST_F(AppCoreTest, ListenersLastAsLongAsTheirPageAndTheirHandlers) {
  auto deliveries = [&](const std::string& event) {
    main->scripts.clear();
    EXPECT_TRUE(core->emit(event, nullptr).ok());
    backend->pump_for(std::chrono::milliseconds(30));
    return main->scripts.size();
  };
  // Two handlers of one page: the event stays heard until both have gone.
  send(main, 1, "plugin:event|listen", {{"event", "tick"}});
  send(main, 2, "plugin:event|listen", {{"event", "tick"}});
  // One unlisten removes one handler, and the page still has the other.
  send(main, 3, "plugin:event|unlisten", {{"event", "tick"}});
  ASSERT_FALSE(await_answer(*main, 3).empty());
  EXPECT_EQ(deliveries("tick"), 1u);
  send(main, 4, "plugin:event|unlisten", {{"event", "tick"}});
  ASSERT_FALSE(await_answer(*main, 4).empty());
  EXPECT_EQ(deliveries("tick"), 0u);

  // A new page in the window has not asked for anything yet.
  send(main, 5, "plugin:event|listen", {{"event", "tick"}});
  ASSERT_FALSE(await_answer(*main, 5).empty());
  // Navigation drops the page's listeners, so the new page hears nothing.
  main->navigate();
  EXPECT_EQ(deliveries("tick"), 0u);
}

TEST_F(AppCoreTest, NavigationOutOfTheAppOpensLinksAndHandsOverOwnDeepLinks) {
  send(main, 1, "plugin:event|listen", {{"event", "deep-link-received"}});
  ASSERT_FALSE(await_answer(*main, 1).empty());
  main->scripts.clear();
  // example is the deep-link scheme configured in SetUp, so that link becomes an event. The https
  // link is opened outside the app, and the file URL is neither opened nor delivered.
  core->navigation_left_app("example://callback?state=1");
  core->navigation_left_app("https://example.com/help");
  core->navigation_left_app("file:///etc/passwd");
  ASSERT_TRUE(backend->pump_until([&] { return !backend->links_opened().empty(); }));
  backend->pump_for(std::chrono::milliseconds(30));
  EXPECT_EQ(backend->links_opened(), std::vector<std::string>{"https://example.com/help"});
  ASSERT_EQ(main->scripts.size(), 1u);
  EXPECT_NE(main->scripts[0].find(R"("deep-link-received",)"), std::string::npos);
  EXPECT_NE(main->scripts[0].find(R"("example://callback?state=1")"), std::string::npos);
}

}  // namespace
