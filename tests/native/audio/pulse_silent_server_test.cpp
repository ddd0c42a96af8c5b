// A sound server that accepts the connection and never answers: the capture commands give
// up with a clear error within their deadline, on their own thread, while the command
// thread goes on answering. A program of its own, so no earlier connection is reused.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "answer.hpp"
#include "event_app.hpp"
#include "lib/command_registry.hpp"
#include "shell/task_queues.hpp"
#include "temp_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Listens on a socket, takes every connection and never sends or reads a byte.
class SilentServer {
 public:
  explicit SilentServer(const std::filesystem::path& path) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0) {
      ADD_FAILURE() << "cannot listen on " << path;
      return;
    }
    taker_ = std::jthread([this](std::stop_token stop) {
      while (!stop.stop_requested()) {
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::lock_guard lock(mutex_);
        held_.push_back(client);
      }
    });
  }
  ~SilentServer() {
    taker_.request_stop();
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    taker_ = {};
    for (int client : held_) close(client);
  }

 private:
  int listener_ = -1;
  std::mutex mutex_;
  std::vector<int> held_;
  std::jthread taker_;
};

// One command as the shell dispatches it: from its command thread, the answer arriving
// whenever the command gives it.
struct Pending {
  std::mutex mutex;
  std::condition_variable done;
  std::shared_ptr<testing_support::Answer> answer = std::make_shared<testing_support::Answer>();
  Clock::time_point answered_at;

  bool wait(std::chrono::seconds limit) {
    std::unique_lock lock(mutex);
    return done.wait_for(lock, limit, [this] { return answer->answered; });
  }
};

std::shared_ptr<Pending> dispatch(shell::TaskQueue& command_thread, const shell::AppPtr& app,
                                  const std::string& command) {
  auto pending = std::make_shared<Pending>();
  auto fill = testing_support::answer_into(pending->answer);
  (void)command_thread.post([pending, fill, app, command] {
    auto call = std::make_shared<shell::Invocation>(
        command, shell::Payload{}, shell::Caller{"main", "app://localhost/", true}, app,
        [pending, fill](bool ok, std::string json) {
          std::lock_guard lock(pending->mutex);
          fill(ok, std::move(json));
          pending->answered_at = Clock::now();
          pending->done.notify_all();
        });
    EXPECT_TRUE(murvel::invoke_handler(call)) << command;
  });
  return pending;
}

TEST(SilentSoundServer, CaptureStartsFailClearlyWithinFiveSecondsWhileOtherCommandsAnswer) {
  testing_support::TempFolder dir;
  SilentServer server(dir.path() / "native");
  setenv("PULSE_SERVER", ("unix:" + (dir.path() / "native").string()).c_str(), 1);
  auto app = std::make_shared<testing_support::EventApp>();
  shell::TaskQueue command_thread(1, "commands");

  for (const char* start : {"start_mic_capture", "start_all_audio_capture"}) {
    SCOPED_TRACE(start);
    auto began = Clock::now();
    auto capture = dispatch(command_thread, app, start);
    auto other = dispatch(command_thread, app, "get_platform_info");
    ASSERT_TRUE(other->wait(5s));
    EXPECT_TRUE(other->answer->ok);

    ASSERT_TRUE(capture->wait(5s)) << "no answer within 5 s";
    EXPECT_LE(capture->answered_at - began, 5s);
    EXPECT_LT(other->answered_at, capture->answered_at);
    ASSERT_FALSE(capture->answer->ok);
    auto error = capture->answer->value.get<std::string>();
    EXPECT_NE(error.find("Failed to connect to PulseAudio: the sound server did not answer"),
              std::string::npos)
        << error;
  }
  EXPECT_FALSE(app->count("mic-audio-data") + app->count("system-audio-data"));
}

}  // namespace
