/*
 * Exercises the single-instance channel. InstanceChannel::claim on a folder makes the first caller
 * primary and later ones clients, and a client's send carries an InstanceMessage of args and cwd
 * over the Unix socket app.sock to the primary's listen callback. A released primary lets the next
 * claim take over. The Listening fixture floods a primary with malformed, oversized, slow and idle
 * raw connections and checks that a real hand-over still arrives. parse_instance_message is
 * checked for its type and depth rules, and DeepLinkPlugin::links_in for which argument counts as
 * a link.
 */
#include "shell/plugins/single_instance/instance_channel.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "shell/plugins/deep_link/deep_link_plugin.hpp"

namespace fs = std::filesystem;
using shell::plugins::InstanceChannel;

namespace {

fs::path fresh_folder() {
  // The pid keeps concurrent runs apart, and removing the folder first clears anything an earlier
  // run left behind.
  auto folder = fs::temp_directory_path() / ("instance-test-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  return folder;
}

TEST(InstanceChannel, TheFirstClaimListensAndLaterOnesHandOver) {
  auto folder = fresh_folder();
  auto first = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(first);
  ASSERT_TRUE((*first)->is_primary());
  // claim leaves the folder readable, writable and searchable by its owner alone.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<shell::plugins::InstanceMessage> messages;
  // The callback may run on another thread, so it appends under the mutex and wakes the waiting
  // test.
  ASSERT_TRUE((*first)->listen([&](shell::plugins::InstanceMessage message) {
    std::lock_guard lock(mutex);
    messages.push_back(std::move(message));
    arrived.notify_all();
  }));

  auto second = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(second);
  EXPECT_FALSE((*second)->is_primary());
  ASSERT_TRUE((*second)->send({{"/bin/app", "murvel://x"}, "/tmp"}));

  std::unique_lock lock(mutex);
  // Waits at most five seconds so a lost message fails the test instead of hanging it.
  ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !messages.empty(); }));
  EXPECT_EQ(messages[0].args, (std::vector<std::string>{"/bin/app", "murvel://x"}));
  EXPECT_EQ(messages[0].cwd, "/tmp");
  lock.unlock();

  // Once the first instance is gone, the next start becomes the running one.
  first->reset();
  auto third = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(third);
  EXPECT_TRUE((*third)->is_primary());
  fs::remove_all(folder);
}

// A running instance in a folder of its own, collecting what it hears.
class Listening : public ::testing::Test {
 protected:
  void SetUp() override {
    auto claimed = InstanceChannel::claim(folder, "app");
    ASSERT_TRUE(claimed && (*claimed)->is_primary());
    primary = std::move(*claimed);
    ASSERT_TRUE(primary->listen([this](shell::plugins::InstanceMessage message) {
      std::lock_guard lock(mutex);
      heard.push_back(std::move(message));
      arrived.notify_all();
    }));
  }
  void TearDown() override {
    primary.reset();
    fs::remove_all(folder);
  }

  // A raw client of the socket, as any process of the user could open one.
  int connect_raw() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    auto path = (folder / "app.sock").string();
    // Copies the terminating NUL too; the path with it must fit in sun_path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    return fd;
  }
  void send_raw(const std::string& text) {
    int fd = connect_raw();
    std::size_t sent = 0;
    while (sent < text.size()) {
      // MSG_NOSIGNAL makes a write to a closed socket return an error instead of raising SIGPIPE
      // in the test process.
      auto n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the listener gave up on an oversized message
      sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  // Hands a message over as a second start does, and waits at most `limit` for it.
  bool hand_over(const std::string& cwd, std::chrono::milliseconds limit) {
    auto second = InstanceChannel::claim(folder, "app");
    if (!second || !(*second)->send({{"/bin/app", "murvel://x"}, cwd})) return false;
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, limit, [&] {
      // Matching on cwd keeps a message from an earlier hand-over from ending this wait.
      return std::any_of(heard.begin(), heard.end(), [&](const auto& m) { return m.cwd == cwd; });
    });
  }

  fs::path folder = fresh_folder();
  std::unique_ptr<InstanceChannel> primary;
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<shell::plugins::InstanceMessage> heard;
};

TEST_F(Listening, MalformedMessagesAreDroppedAndTheNextStartIsStillHeard) {
  // Non-objects, an empty message, wrongly typed args and cwd, a number beyond double range,
  // 100000 levels of nesting, and a message padded with 2 << 20 = 2097152 spaces.
  const std::string cases[] = {
      "1",
      "[]",
      "null",
      "",
      "not json",
      R"({"args":"murvel://x"})",
      R"({"args":[1,2]})",
      R"({"args":["/bin/app"],"cwd":5})",
      R"({"cwd":{"nested":true}})",
      "1e400",
      std::string(100000, '[') + std::string(100000, ']'),
      R"({"args":[)" + std::string(2 << 20, ' ') + "]}",
  };
  for (const auto& text : cases) send_raw(text);
  ASSERT_TRUE(hand_over("/after", std::chrono::seconds(5)));
  std::lock_guard lock(mutex);
  // Exactly one message means none of the malformed ones reached the callback.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].args, (std::vector<std::string>{"/bin/app", "murvel://x"}));
}

TEST_F(Listening, SlowAndIdleClientsDoNotHoldUpTheHandOver) {
  std::vector<int> idle;
  // Twenty connections that never send a byte.
  for (int i = 0; i < 20; ++i) idle.push_back(connect_raw());
  int slow = connect_raw();
  // Sends one '{' every 300 ms, so its message never completes; it ends on a stop request or a
  // failed send.
  std::jthread trickle([&](std::stop_token stop) {
    while (!stop.stop_requested()) {
      if (::send(slow, "{", 1, MSG_NOSIGNAL) <= 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  });
  // The hand-over must arrive within three seconds while the idle clients and the trickle stay
  // connected.
  EXPECT_TRUE(hand_over("/first", std::chrono::seconds(3)));
  // Clients that keep coming back are no obstacle either.
  for (int& fd : idle) {
    ::close(fd);
    fd = connect_raw();
  }
  EXPECT_TRUE(hand_over("/second", std::chrono::seconds(3)));
  trickle.request_stop();
  trickle.join();
  ::close(slow);
  for (int fd : idle) ::close(fd);
}

TEST(InstanceMessage, ReadsOnlyWellTypedMessages) {
  using shell::plugins::parse_instance_message;
  auto full = parse_instance_message(R"({"args":["/bin/app","murvel://x"],"cwd":"/home"})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->args, (std::vector<std::string>{"/bin/app", "murvel://x"}));
  EXPECT_EQ(full->cwd, "/home");
  // Both fields are optional; an empty object gives empty args and an empty cwd.
  auto empty = parse_instance_message("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->args.empty() && empty->cwd.empty());

  struct Case {
    std::string text;
    std::string error;
  };
  // Each error names the rule broken; nesting is capped at 8 levels, which the 100000-level case
  // exceeds.
  const Case cases[] = {
      {"1", "the message is not a JSON object"},
      {"[]", "the message is not a JSON object"},
      {"null", "the message is not a JSON object"},
      {"{", "the message is not valid JSON"},
      {"1e400", "the message is not valid JSON"},
      {R"({"args":{}})", "its args are not a list"},
      {R"({"args":[null]})", "its args are not all strings"},
      {R"({"cwd":[]})", "its cwd is not a string"},
      {std::string(100000, '[') + std::string(100000, ']'),
       "the message is nested deeper than 8 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    auto parsed = parse_instance_message(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), c.error);
  }
  // Arguments are bytes of the command line, not always UTF-8: they still travel.
  auto text = shell::plugins::instance_message_text({{"/bin/app", "caf\xE9"}, "/"});
  auto back = parse_instance_message(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->args.size(), 2u);
}

TEST(InstanceChannel, SendingWithNobodyListeningFails) {
  auto folder = fresh_folder();
  auto first = InstanceChannel::claim(folder, "app");
  auto second = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(first && second);
  // No one called listen on the first channel, so the send has no receiver and fails.
  auto sent = (*second)->send({});
  EXPECT_FALSE(sent);
  fs::remove_all(folder);
}

TEST(DeepLinks, OnlyTheFirstArgumentOfAConfiguredSchemeCounts) {
  using shell::plugins::DeepLinkPlugin;
  const std::vector<std::string> schemes = {"murvel"};
  // Only argv[1] can be a link: a link after another argument, one of an unconfigured scheme, or
  // no argument at all gives an empty list.
  EXPECT_EQ(DeepLinkPlugin::links_in({"/bin/app", "murvel://auth?token=1"}, schemes),
            std::vector<std::string>{"murvel://auth?token=1"});
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app", "--x", "murvel://auth"}, schemes).empty());
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app", "https://murvel.app"}, schemes).empty());
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app"}, schemes).empty());
}

}  // namespace
