/*
 * Provides scripted loopback and input backends that let capture code run without hardware. Every
 * loopback stream reads from the backend's one FakeLoopback queue. The backend counts opens in
 * progress and live streams and records each output it was asked to open, and its mode picks
 * whether open works, fails or hangs. An input device keeps the callbacks of its latest stream in
 * a shared Streams block. A test calls deliver or fail to act as the stream thread, and destroying
 * a stream clears those callbacks.
 */
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/capture.hpp"
#include "audio/microphone.hpp"

namespace testing_support {

// A loopback whose reads the test scripts: each pushed read is answered once, in order;
// with none queued a read waits out its time and answers nothing.
class FakeLoopback {
 public:
  // The notify wakes a read blocked in next, which then takes this read.
  void push(murvel::audio::LoopbackRead read) {
    std::lock_guard lock(mutex_);
    reads_.push_back(std::move(read));
    wake_.notify_all();
  }
  void push_packet(std::uint64_t position, std::vector<float> samples) {
    murvel::audio::LoopbackRead read;
    read.packets.push_back({position, std::move(samples)});
    push(std::move(read));
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return reads_.empty();
  }

  murvel::audio::LoopbackRead next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, wait, [this] { return !reads_.empty(); });
    // When the wait times out the read is default-constructed.
    if (reads_.empty()) return {};
    auto read = std::move(reads_.front());
    reads_.pop_front();
    return read;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<murvel::audio::LoopbackRead> reads_;
};

class FakeLoopbackBackend final : public murvel::audio::LoopbackBackend {
 public:
  enum class Open { Works, Fails, Hangs };

  class Stream final : public murvel::audio::LoopbackStream {
   public:
    // open_streams rises and falls with each stream's lifetime, so a test can check that a capture
    // released its stream. The stream keeps a reference, so the backend must outlive it.
    explicit Stream(FakeLoopbackBackend& backend) : backend_(backend) { ++backend_.open_streams; }
    ~Stream() override { --backend_.open_streams; }
    murvel::audio::LoopbackRead read(std::chrono::milliseconds wait) override {
      return backend_.loopback.next(wait);
    }
    bool pauses_in_silence() const override { return backend_.pauses_in_silence; }

   private:
    FakeLoopbackBackend& backend_;
  };

  shell::Result<std::unique_ptr<murvel::audio::LoopbackStream>> open(
      murvel::audio::OutputChoice output, std::stop_token stop) override {
    // opening stays raised for the whole call, a hang included, so a test can see that a capture
    // is stuck inside open.
    ++opening;
    {
      std::lock_guard lock(mutex_);
      opened.push_back(output);
    }
    // The result starts as an error with the failure text. Works replaces it with a stream, and
    // Hangs replaces it with another error once stop is requested.
    shell::Result<std::unique_ptr<murvel::audio::LoopbackStream>> result =
        shell::make_error(failure);
    if (mode == Open::Works)
      result = std::unique_ptr<murvel::audio::LoopbackStream>(std::make_unique<Stream>(*this));
    if (mode == Open::Hangs) {
      // Hangs until the capture gives up on it.
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      // The predicate never holds, so the wait ends only when the stop token is requested. The
      // local mutex exists only because the wait needs one.
      never.wait(lock, stop, [] { return false; });
      result = shell::make_error("gave up");
    }
    --opening;
    return result;
  }

  shell::Result<std::vector<murvel::audio::OutputEndpoint>> outputs() override {
    // Setting endpoints to nullopt makes enumeration fail. The default, an empty list, succeeds.
    if (!endpoints) return shell::make_error("Failed to enumerate devices: no enumerator");
    return *endpoints;
  }
  std::optional<std::string> default_output_name() override { return std::nullopt; }

  std::vector<murvel::audio::OutputChoice> opened_choices() {
    std::lock_guard lock(mutex_);
    return opened;
  }

  Open mode = Open::Works;
  std::string failure = "no such endpoint";
  bool pauses_in_silence = false;
  std::optional<std::vector<murvel::audio::OutputEndpoint>> endpoints =
      std::vector<murvel::audio::OutputEndpoint>{};
  FakeLoopback loopback;
  std::atomic<int> opening{0};
  std::atomic<int> open_streams{0};

 private:
  std::mutex mutex_;
  std::vector<murvel::audio::OutputChoice> opened;
};

// An input device whose stream hands its callbacks to the test, which then plays the
// stream thread.
class FakeInputDevice final : public murvel::audio::InputDevice {
 public:
  // Holds one pair of callbacks and a count of live streams, shared by the device and every stream
  // it builds.
  struct Streams {
    std::mutex mutex;
    murvel::audio::InputDataCallback on_data;
    murvel::audio::InputErrorCallback on_error;
    int alive = 0;
  };

  class Stream final : public murvel::audio::InputStream {
   public:
    Stream(std::shared_ptr<Streams> streams, std::optional<std::string> play_error)
        : streams_(std::move(streams)), play_error_(std::move(play_error)) {
      std::lock_guard lock(streams_->mutex);
      ++streams_->alive;
    }
    ~Stream() override {
      std::lock_guard lock(streams_->mutex);
      --streams_->alive;
      // Once the callbacks are cleared, deliver and fail return false, which is how tests see that
      // the stream was dropped.
      streams_->on_data = nullptr;
      streams_->on_error = nullptr;
    }
    shell::Result<void> play() override {
      if (play_error_) return shell::make_error(*play_error_);
      return {};
    }

   private:
    std::shared_ptr<Streams> streams_;
    std::optional<std::string> play_error_;
  };

  FakeInputDevice(std::optional<std::string> name, murvel::audio::InputConfig config)
      : name_(std::move(name)), config_(config) {}

  std::optional<std::string> name() const override { return name_; }
  shell::Result<murvel::audio::InputConfig> default_config() const override {
    if (config_error) return shell::make_error(*config_error);
    return config_;
  }
  shell::Result<std::unique_ptr<murvel::audio::InputStream>> build_stream(
      const murvel::audio::InputConfig&, murvel::audio::InputDataCallback on_data,
      murvel::audio::InputErrorCallback on_error) const override {
    // A build error returns before the callbacks are touched, so any stored earlier ones stay.
    if (build_error) return shell::make_error(*build_error);
    {
      std::lock_guard lock(streams->mutex);
      streams->on_data = std::move(on_data);
      streams->on_error = std::move(on_error);
    }
    return std::unique_ptr<murvel::audio::InputStream>(
        std::make_unique<Stream>(streams, play_error));
  }

  // What the stream thread would do with one buffer; false when no stream runs.
  bool deliver(std::span<const std::uint8_t> bytes) const {
    // The callback runs with the streams mutex held, so it must not destroy its stream, whose
    // destructor locks the same mutex.
    std::lock_guard lock(streams->mutex);
    if (!streams->on_data) return false;
    streams->on_data(bytes);
    return true;
  }
  bool fail(const std::string& error) const {
    std::lock_guard lock(streams->mutex);
    if (!streams->on_error) return false;
    streams->on_error(error);
    return true;
  }
  int alive() const {
    std::lock_guard lock(streams->mutex);
    return streams->alive;
  }

  // Each error that is set makes its step fail with that text: default_config, build_stream, or
  // play on the built stream.
  std::optional<std::string> config_error, build_error, play_error;
  std::shared_ptr<Streams> streams = std::make_shared<Streams>();

 private:
  std::optional<std::string> name_;
  murvel::audio::InputConfig config_;
};

class FakeInputBackend final : public murvel::audio::InputBackend {
 public:
  shell::Result<std::vector<murvel::audio::InputDevicePtr>> input_devices() override {
    if (!enumerable) return shell::make_error("no enumerator");
    // Converts the concrete device pointers to the backend's pointer type, keeping the order in
    // which they were added.
    return std::vector<murvel::audio::InputDevicePtr>(devices.begin(), devices.end());
  }
  murvel::audio::InputDevicePtr default_input_device() override { return default_device; }

  // Appends to the enumerated list only; making a device the default needs default_device set
  // separately.
  std::shared_ptr<FakeInputDevice> add(std::optional<std::string> name,
                                       murvel::audio::InputConfig config = {
                                           2, 48000, murvel::audio::SampleFormat::F32}) {
    devices.push_back(std::make_shared<FakeInputDevice>(std::move(name), config));
    return devices.back();
  }

  std::vector<std::shared_ptr<FakeInputDevice>> devices;
  std::shared_ptr<FakeInputDevice> default_device;
  bool enumerable = true;
};

}  // namespace testing_support
