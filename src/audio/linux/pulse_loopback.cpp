// The system audio on Linux: a record stream on the monitor of an output (sink), which the
// server resamples to 16 kHz mono float. A monitor delivers silence as samples, so the
// track needs no filling.
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "audio/audio_payload.hpp"
#include "audio/capture.hpp"
#include "pulse_record_stream.hpp"

namespace murvel::audio {
namespace {

// Packets of 10 ms.
constexpr std::uint32_t kFragmentBytes = kOutputRate / 100 * sizeof(float);

class PulseLoopbackStream final : public LoopbackStream {
 public:
  shell::Result<void> open(std::shared_ptr<pulse::Connection> connection,
                           const std::string& monitor, std::stop_token stop) {
    // Float mono at kOutputRate, whatever the sink plays; at 16 kHz the 10 ms fragment is 160
    // samples, 640 bytes.
    pa_sample_spec format{PA_SAMPLE_FLOAT32LE, kOutputRate, 1};
    // The callbacks capture `this`, so this object must outlive stream_, which the member order
    // ensures.
    auto stream = pulse::RecordStream::create(
        std::move(connection), format, [this](std::span<const std::uint8_t> bytes) { take(bytes); },
        [this](const std::string& error) { lose(error); });
    if (!stream) return shell::make_error(stream.error());
    stream_ = std::move(*stream);
    // When start fails, stream_ stays set and is torn down with this object once the backend drops
    // it.
    return stream_->start(monitor, kFragmentBytes, std::move(stop));
  }

  // Returns at once when packets or a failure wait, else after at most `wait`, possibly with
  // nothing.
  LoopbackRead read(std::chrono::milliseconds wait) override {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, wait, [this] { return !packets_.empty() || failure_; });
    LoopbackRead read;
    // Drains every queued packet in arrival order.
    read.packets.assign(std::make_move_iterator(packets_.begin()),
                        std::make_move_iterator(packets_.end()));
    packets_.clear();
    // The failure is reported only once the queue is empty, so every packet delivered before it is
    // read first; every later read then ends too.
    if (failure_ && read.packets.empty()) {
      read.error = *failure_;
      read.ended = true;
    }
    return read;
  }

  bool pauses_in_silence() const override { return false; }

 private:
  // On the stream's event thread.
  void take(std::span<const std::uint8_t> bytes) {
    LoopbackPacket packet;
    // A trailing partial float is dropped: 642 bytes give 160 samples.
    packet.samples.resize(bytes.size() / sizeof(float));
    std::memcpy(packet.samples.data(), bytes.data(), packet.samples.size() * sizeof(float));
    std::lock_guard lock(mutex_);
    // position_ counts samples since the start, so packets of 160 samples carry positions 0, 160,
    // 320 and so on.
    packet.position = position_;
    position_ += packet.samples.size();
    packets_.push_back(std::move(packet));
    ready_.notify_one();
  }

  void lose(const std::string& error) {
    std::lock_guard lock(mutex_);
    // Stays set, so every later read reports it; a second failure replaces the text.
    failure_ = "the output's monitor is gone: " + error;
    ready_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<LoopbackPacket> packets_;
  std::uint64_t position_ = 0;
  std::optional<std::string> failure_;
  // Last member: destroyed first, so its callbacks never see the members above gone.
  std::unique_ptr<pulse::RecordStream> stream_;
};

class PulseLoopbackBackend final : public LoopbackBackend {
 public:
  shell::Result<std::unique_ptr<LoopbackStream>> open(OutputChoice output,
                                                      std::stop_token stop) override {
    // `stop` cuts short both opening the connection and, below, starting the stream.
    auto connection = pulse::Connection::shared(stop);
    if (!connection) return shell::make_error(connection.error());
    auto sinks = (*connection)->sinks();
    if (!sinks) return shell::make_error("Failed to list the outputs: " + sinks.error());

    const pulse::SinkEntry* sink = nullptr;
    if (output) {
      // The index is a position in the sink list, the same numbering outputs() gives, since both
      // take the server's order.
      if (*output >= sinks->size())
        return shell::make_error("No output device with index " + std::to_string(*output));
      sink = &(*sinks)[*output];
    } else {
      auto defaults = (*connection)->defaults();
      if (!defaults)
        return shell::make_error("Failed to read the default output: " + defaults.error());
      // Matched by name, the only thing the defaults carry.
      for (const auto& entry : *sinks) {
        if (entry.name == defaults->sink) sink = &entry;
      }
      if (!sink) return shell::make_error("No default output device");
    }
    if (sink->monitor_source.empty())
      return shell::make_error("The output '" + sink->description + "' has no monitor");

    auto stream = std::make_unique<PulseLoopbackStream>();
    // The stream takes the connection and keeps it alive even after shared() replaces it.
    if (auto opened = stream->open(std::move(*connection), sink->monitor_source, stop); !opened) {
      return shell::make_error(opened.error());
    }
    return std::unique_ptr<LoopbackStream>(std::move(stream));
  }

  shell::Result<std::vector<OutputEndpoint>> outputs() override {
    auto connection = pulse::Connection::shared();
    if (!connection) return shell::make_error("Failed to enumerate devices: " + connection.error());
    auto sinks = (*connection)->sinks();
    if (!sinks) return shell::make_error("Failed to enumerate devices: " + sinks.error());
    std::vector<OutputEndpoint> endpoints;
    // Endpoints are numbered 0, 1, 2… by list position, the number open() takes back.
    for (std::size_t i = 0; i < sinks->size(); ++i)
      endpoints.push_back({i, (*sinks)[i].description});
    return endpoints;
  }

  // Any failure gives nullopt rather than an error.
  std::optional<std::string> default_output_name() override {
    auto connection = pulse::Connection::shared();
    if (!connection) return std::nullopt;
    auto defaults = (*connection)->defaults();
    auto sinks = (*connection)->sinks();
    if (!defaults || !sinks) return std::nullopt;
    for (const auto& sink : *sinks) {
      if (sink.name == defaults->sink) return sink.description;
    }
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<LoopbackBackend> make_loopback_backend() {
  return std::make_unique<PulseLoopbackBackend>();
}

}  // namespace murvel::audio
