#include "shell/plugins/single_instance/instance_channel.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "shell/plugins/deep_link/deep_link_plugin.hpp"

namespace fs = std::filesystem;
using shell::plugins::InstanceChannel;

namespace {

fs::path fresh_folder() {
  auto folder = fs::temp_directory_path() / ("instance-test-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  return folder;
}

TEST(InstanceChannel, TheFirstClaimListensAndLaterOnesHandOver) {
  auto folder = fresh_folder();
  auto first = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(first);
  ASSERT_TRUE((*first)->is_primary());
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<nlohmann::json> messages;
  ASSERT_TRUE((*first)->listen([&](nlohmann::json message) {
    std::lock_guard lock(mutex);
    messages.push_back(std::move(message));
    arrived.notify_all();
  }));

  auto second = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(second);
  EXPECT_FALSE((*second)->is_primary());
  ASSERT_TRUE((*second)->send({{"args", {"/bin/app", "murvel://x"}}, {"cwd", "/tmp"}}));

  std::unique_lock lock(mutex);
  ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !messages.empty(); }));
  EXPECT_EQ(messages[0]["args"][1], "murvel://x");
  EXPECT_EQ(messages[0]["cwd"], "/tmp");
  lock.unlock();

  // Once the first instance is gone, the next start becomes the running one.
  first->reset();
  auto third = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(third);
  EXPECT_TRUE((*third)->is_primary());
  fs::remove_all(folder);
}

TEST(InstanceChannel, SendingWithNobodyListeningFails) {
  auto folder = fresh_folder();
  auto first = InstanceChannel::claim(folder, "app");
  auto second = InstanceChannel::claim(folder, "app");
  ASSERT_TRUE(first && second);
  auto sent = (*second)->send({{"args", nlohmann::json::array()}});
  EXPECT_FALSE(sent);
  fs::remove_all(folder);
}

TEST(DeepLinks, OnlyTheFirstArgumentOfAConfiguredSchemeCounts) {
  using shell::plugins::DeepLinkPlugin;
  const std::vector<std::string> schemes = {"murvel"};
  EXPECT_EQ(DeepLinkPlugin::links_in({"/bin/app", "murvel://auth?token=1"}, schemes),
            std::vector<std::string>{"murvel://auth?token=1"});
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app", "--x", "murvel://auth"}, schemes).empty());
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app", "https://murvel.app"}, schemes).empty());
  EXPECT_TRUE(DeepLinkPlugin::links_in({"/bin/app"}, schemes).empty());
}

}  // namespace
