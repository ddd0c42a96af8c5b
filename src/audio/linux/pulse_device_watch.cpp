// Input-device changes on Linux: a PulseAudio subscription to the server's sources and its
// defaults, on a connection and event thread of its own, so it never waits behind the
// captures' queries. A server that goes away (restarted, or started after the app) is
// connected again every two seconds.
#include <pulse/pulseaudio.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "audio/input_device_watch.hpp"

namespace murvel::audio {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryInterval = 2s;

// One connection with its subscription. Its callbacks run on its loop's thread.
class Subscription {
 public:
  Subscription(std::function<void()> on_change, std::function<void()> on_ready,
               std::function<void()> on_lost)
      : on_change_(std::move(on_change)),
        on_ready_(std::move(on_ready)),
        on_lost_(std::move(on_lost)) {}

  ~Subscription() {
    if (context_) {
      pa_threaded_mainloop_lock(loop_);
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_set_subscribe_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      pa_threaded_mainloop_unlock(loop_);
    }
    if (loop_) {
      pa_threaded_mainloop_stop(loop_);
      pa_threaded_mainloop_free(loop_);
    }
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Starts connecting without waiting: the loop reports readiness or loss by itself, so
  // a server that accepts and never answers holds nothing.
  bool open() {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Murvel device watch");
    if (!context_) return false;
    pa_context_set_state_callback(context_, &Subscription::on_state, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    return pa_threaded_mainloop_start(loop_) >= 0;
  }

 private:
  static void on_state(pa_context* context, void* self) {
    auto* subscription = static_cast<Subscription*>(self);
    switch (pa_context_get_state(context)) {
      case PA_CONTEXT_READY: {
        pa_context_set_subscribe_callback(context, &Subscription::on_event, self);
        auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                        PA_SUBSCRIPTION_MASK_SERVER);
        if (auto* operation = pa_context_subscribe(context, mask, nullptr, nullptr)) {
          pa_operation_unref(operation);
          subscription->on_ready_();
        } else {
          subscription->on_lost_();
        }
        break;
      }
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        subscription->on_lost_();
        break;
      default:
        break;
    }
  }

  // A source's own changes (volume, suspension while nobody records) are left out: they
  // come many times a second and change no list.
  static void on_event(pa_context*, pa_subscription_event_type_t type, std::uint32_t, void* self) {
    auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    bool source_came_or_went =
        facility == PA_SUBSCRIPTION_EVENT_SOURCE && kind != PA_SUBSCRIPTION_EVENT_CHANGE;
    if (source_came_or_went || facility == PA_SUBSCRIPTION_EVENT_SERVER)
      static_cast<Subscription*>(self)->on_change_();
  }

  std::function<void()> on_change_;
  std::function<void()> on_ready_;
  std::function<void()> on_lost_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

class PulseDeviceWatch final : public InputDeviceWatch {
 public:
  explicit PulseDeviceWatch(std::function<void()> on_change)
      : on_change_(std::move(on_change)),
        thread_([this](std::stop_token stop) { supervise(stop); }) {}

  ~PulseDeviceWatch() override {
    thread_.request_stop();
    wake_.notify_all();
  }

 private:
  // Keeps one subscription alive, replacing it when its server goes away.
  void supervise(std::stop_token stop) {
    while (!stop.stop_requested()) {
      {
        std::lock_guard lock(mutex_);
        lost_ = false;
      }
      {
        Subscription subscription([this] { on_change_(); },
                                  [this] {
                                    // Devices may have come or gone while no server answered.
                                    if (ready_before_.exchange(true)) on_change_();
                                  },
                                  [this] {
                                    {
                                      std::lock_guard lock(mutex_);
                                      lost_ = true;
                                    }
                                    wake_.notify_all();
                                  });
        if (subscription.open()) {
          std::unique_lock lock(mutex_);
          wake_.wait(lock, stop, [this] { return lost_; });
        }
      }
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, stop, kRetryInterval, [] { return false; });
    }
  }

  std::function<void()> on_change_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool lost_ = false;
  std::atomic<bool> ready_before_ = false;
  std::jthread thread_;
};

}  // namespace

shell::Result<std::unique_ptr<InputDeviceWatch>> watch_input_devices(
    std::function<void()> on_change) {
  return std::unique_ptr<InputDeviceWatch>(
      std::make_unique<PulseDeviceWatch>(std::move(on_change)));
}

}  // namespace murvel::audio
