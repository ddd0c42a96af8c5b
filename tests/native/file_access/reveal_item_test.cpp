/*
 * Tests revealing a file in its folder on the Linux desktop. A FakeFileManager thread takes the
 * FileManager1 name on the test's private session bus and records the URIs each ShowItems call
 * carries. The reveal helper passes a callback that records folder URIs instead of opening them.
 * Together they show which route reveal_item_in_folder takes: the file manager when one owns the
 * name, the folder otherwise, and neither for a missing item. A last test goes through
 * OpenerPlugin with the profile's real grants to check the scope.
 */
#include "shell/plugins/opener/reveal_item.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plugin_call.hpp"
#include "shell/plugins/opener/opener_plugin.hpp"

namespace {

using shell::plugins::reveal_item_in_folder;

// A file manager of our own on the session bus (the test runs under dbus-run-session, so
// the bus is private): it owns org.freedesktop.FileManager1 on a connection of its own and
// records every ShowItems call.
class FakeFileManager {
 public:
  // Starts the loop thread and blocks until run has either taken the name or given up, so
  // owns_name answers at once after construction.
  FakeFileManager() {
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return state_ != State::starting; });
  }
  // The quit goes through the manager's own context, so it runs inside its loop: a quit before
  // that loop has begun running would be lost, and the join would wait for ever.
  ~FakeFileManager() {
    g_main_context_invoke(
        context_,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The thread uses loop_ and context_ until run returns, so they are released only after the
    // join.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  // True only when RequestName answered with code 1.
  bool owns_name() const { return state_ == State::owning; }
  // Returns a copy taken under the lock, since on_call appends from the manager's thread.
  std::vector<std::vector<std::string>> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  enum class State { starting, owning, failed };

  // Runs on the manager's thread for each method call on the registered object. ShowItems carries
  // a list of URIs and a startup id, and only the URIs are recorded. Every call, ShowItems or not,
  // gets an empty reply, so the caller is not left waiting.
  static void on_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FakeFileManager*>(data);
    if (std::string(method) == "ShowItems") {
      GVariantIter* uris = nullptr;
      const char* startup_id = nullptr;
      // With '&s' the startup id and each URI point into parameters without a copy, while the
      // iterator is allocated and is freed after the loop.
      g_variant_get(parameters, "(as&s)", &uris, &startup_id);
      std::vector<std::string> call;
      const char* uri = nullptr;
      while (g_variant_iter_next(uris, "&s", &uri)) call.emplace_back(uri);
      g_variant_iter_free(uris);
      std::lock_guard lock(self->mutex_);
      self->calls_.push_back(std::move(call));
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  void set_state(State state) {
    std::lock_guard lock(mutex_);
    state_ = state;
    // Notifying while holding the lock wakes the constructor, whose wait predicate then sees the
    // new state.
    ready_.notify_all();
  }

  void run() {
    // Making context_ the thread default ties the new connection's dispatch to this loop, so
    // on_call runs on this thread.
    g_main_context_push_thread_default(context_);
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // A missing bus address or a failed connection leaves connection null. The registration and
    // the name request are then skipped, and the state ends as failed.
    GDBusConnection* connection =
        address
            ? g_dbus_connection_new_for_address_sync(
                  address,
                  static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                  nullptr, nullptr, nullptr)
            : nullptr;
    g_free(address);
    GDBusNodeInfo* node = nullptr;
    guint32 code = 0;
    if (connection) {
      node = g_dbus_node_info_new_for_xml(
          "<node><interface name='org.freedesktop.FileManager1'>"
          "<method name='ShowItems'><arg type='as' direction='in'/>"
          "<arg type='s' direction='in'/></method></interface></node>",
          nullptr);
      static const GDBusInterfaceVTable vtable = {&FakeFileManager::on_call, nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                        node->interfaces[0], &vtable, this, nullptr, nullptr);
      // Asks the bus daemon for the name with a 5000 ms limit. A missing reply leaves code at 0,
      // which, like any code but 1, counts as failed.
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 4u),
          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (reply) {
        g_variant_get(reply, "(u)", &code);
        g_variant_unref(reply);
      }
    }
    // The state is set before the loop runs, whatever happened above, so the constructor's wait
    // always ends.
    set_state(code == 1 ? State::owning : State::failed);
    // Blocks until the destructor's quit runs inside this loop; the cleanup below then happens on
    // this same thread.
    g_main_loop_run(loop_);
    if (node) g_dbus_node_info_unref(node);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_context_pop_thread_default(context_);
  }

  // Declared before loop_ because loop_ is created on it, and members are initialized in
  // declaration order.
  GMainContext* context_ = g_main_context_new();
  GMainLoop* loop_ = g_main_loop_new(context_, FALSE);
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_;
  State state_ = State::starting;
  std::vector<std::vector<std::string>> calls_;
};

class RevealItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Revealing through ShowItems needs a session bus; a fatal failure in SetUp keeps the test
    // body from running.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      GTEST_FAIL() << "run under dbus-run-session, as ctest does";
    }
  }

  // Reveals item with a folder opener that only records the URI it is given and reports success.
  shell::Result<void> reveal(const std::filesystem::path& item) {
    return reveal_item_in_folder(item, [this](const std::string& uri) -> shell::Result<void> {
      opened.push_back(uri);
      return {};
    });
  }

  file_access_test::Profile profile;
  std::vector<std::string> opened;
};

TEST_F(RevealItemTest, AFileManagerOnTheBusReceivesExactlyTheWrittenFile) {
  // A blank, a "#" and non-ASCII letters must survive as one escaped URI.
  profile.dir.file("downloads/Q3 review #2 – Grüße.zip");
  const std::filesystem::path item = profile.at("downloads/Q3 review #2 – Grüße.zip");
  FakeFileManager manager;
  ASSERT_TRUE(manager.owns_name());

  auto result = reveal(item);
  ASSERT_TRUE(result) << result.error();

  // Each blank becomes %20 and the '#' becomes %23, and each byte of the non-ASCII letters' UTF-8
  // form is escaped. The folder part is taken as profile.at gives it.
  const std::string expected =
      "file://" + profile.at("downloads") + "/Q3%20review%20%232%20%E2%80%93%20Gr%C3%BC%C3%9Fe.zip";
  // Exactly one ShowItems call carrying one URI, and the folder opener was never used.
  EXPECT_EQ(manager.calls(), (std::vector<std::vector<std::string>>{{expected}}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(RevealItemTest, WithoutAFileManagerItsFolderIsOpened) {
  profile.dir.file("downloads/export.zip");
  // No manager is created here, so nothing owns the name on the private bus and reveal falls back
  // to opening the file's folder.
  auto result = reveal(profile.at("downloads/export.zip"));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(opened, (std::vector<std::string>{"file://" + profile.at("downloads")}));
}

TEST_F(RevealItemTest, AMissingItemFailsAndOpensNothing) {
  FakeFileManager manager;
  // The missing item is refused before the bus is asked, so the manager records no call.
  auto result = reveal(profile.at("downloads/gone.zip"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Item does not exist: " + profile.at("downloads/gone.zip"));
  EXPECT_TRUE(manager.calls().empty());
  EXPECT_TRUE(opened.empty());
}

// The page may reveal only what the command scope admits: the download folder, the Desktop
// and the app's data, never a path it names elsewhere.
TEST_F(RevealItemTest, ThePluginRevealsOnlyInsideItsScope) {
  profile.dir.file("downloads/export.zip");
  profile.dir.file("outside/secret.txt");
  shell::plugins::OpenerPlugin plugin;
  // The fake app's desktop records what it is asked to reveal, which shows that only the path
  // inside the scope reached it.
  auto& desktop = static_cast<testing_support::RecordingDesktop&>(profile.app->desktop());

  // downloads lies inside the command scope and outside does not; the refusal names the path it
  // refused.
  auto inside =
      profile.call(plugin, "reveal_item_in_dir", {{"path", profile.at("downloads/export.zip")}});
  ASSERT_TRUE(inside.ok) << inside.value;
  auto outside =
      profile.call(plugin, "reveal_item_in_dir", {{"path", profile.at("outside/secret.txt")}});
  EXPECT_FALSE(outside.ok);
  EXPECT_EQ(outside.value, "Not allowed to open path " + profile.at("outside/secret.txt"));
  EXPECT_EQ(desktop.revealed,
            (std::vector<std::filesystem::path>{profile.at("downloads/export.zip")}));
}

}  // namespace
