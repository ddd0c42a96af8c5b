// Microphones on Linux: the PulseAudio sources that are not monitors of an output.
#include "audio/microphone.hpp"
#include "pulse_record_stream.hpp"

namespace murvel::audio {
namespace {

// Each buffer is about 10 ms of the device's own format.
constexpr pa_usec_t kFragment = 10'000;

// Formats the capture converts itself are taken as the device has them; for any other the
// server converts to float, so no microphone is refused for its sample format here.
SampleFormat format_of(pa_sample_format_t format) {
  // Only S16LE and S32LE keep their own type; every other source format, float and big-endian ones
  // included, is reported as F32.
  switch (format) {
    case PA_SAMPLE_S16LE:
      return SampleFormat::I16;
    case PA_SAMPLE_S32LE:
      return SampleFormat::I32;
    default:
      return SampleFormat::F32;
  }
}

// The reverse mapping, for the format a caller asks for; any SampleFormat beyond these three gets
// no stream.
std::optional<pa_sample_format_t> pulse_format(SampleFormat format) {
  switch (format) {
    case SampleFormat::I16:
      return PA_SAMPLE_S16LE;
    case SampleFormat::I32:
      return PA_SAMPLE_S32LE;
    case SampleFormat::F32:
      return PA_SAMPLE_FLOAT32LE;
    default:
      return std::nullopt;
  }
}

class PulseInputStream final : public InputStream {
 public:
  PulseInputStream(std::unique_ptr<pulse::RecordStream> stream, std::string source,
                   std::uint32_t fragment)
      : stream_(std::move(stream)), source_(std::move(source)), fragment_(fragment) {}

  // Only here does the record stream connect to the source; building it sent nothing. start()
  // blocks for at most kAnswerWithin.
  shell::Result<void> play() override { return stream_->start(source_, fragment_); }

 private:
  std::unique_ptr<pulse::RecordStream> stream_;
  std::string source_;
  // Bytes per fragment, as derived in build_stream().
  std::uint32_t fragment_;
};

class PulseInputDevice final : public InputDevice {
 public:
  explicit PulseInputDevice(pulse::SourceEntry source) : source_(std::move(source)) {}

  std::optional<std::string> name() const override { return source_.description; }

  shell::Result<InputConfig> default_config() const override {
    // Rejects a zero rate, a zero or too large channel count, or an unknown format carried in the
    // source's spec.
    if (!pa_sample_spec_valid(&source_.format))
      return shell::make_error("the source reports no valid format");
    return InputConfig{source_.format.channels, source_.format.rate,
                       format_of(source_.format.format)};
  }

  shell::Result<std::unique_ptr<InputStream>> build_stream(
      const InputConfig& config, InputDataCallback on_data,
      InputErrorCallback on_error) const override {
    auto sample_type = pulse_format(config.format);
    if (!sample_type) return shell::make_error("PulseAudio has no such sample format");
    // Rate and channels are taken as the caller asks; the server converts between this spec and
    // the source's own.
    pa_sample_spec format{*sample_type, config.sample_rate,
                          static_cast<std::uint8_t>(config.channels)};
    if (!pa_sample_spec_valid(&format)) return shell::make_error("invalid sample format");
    // Shared with the other captures and queries, so opening a device reuses the process's
    // connection.
    auto connection = pulse::Connection::shared();
    if (!connection) return shell::make_error(connection.error());
    auto stream =
        pulse::RecordStream::create(std::move(*connection), format, std::move(on_data),
                                    [on_error = std::move(on_error)](const std::string& error) {
                                      on_error("the input device stopped: " + error);
                                    });
    if (!stream) return shell::make_error(stream.error());
    // 10 ms in bytes of the requested format: 48000 Hz stereo S16 is 480 frames of 4 bytes, 1920
    // bytes.
    auto fragment = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragment, &format));
    return std::unique_ptr<InputStream>(
        std::make_unique<PulseInputStream>(std::move(*stream), source_.name, fragment));
  }

 private:
  pulse::SourceEntry source_;
};

class PulseInputBackend final : public InputBackend {
 public:
  shell::Result<std::vector<InputDevicePtr>> input_devices() override {
    auto connection = pulse::Connection::shared();
    if (!connection) return shell::make_error(connection.error());
    // Sources come in server order; dropping monitors means positions here differ from the
    // server's list.
    auto sources = (*connection)->sources();
    if (!sources) return shell::make_error(sources.error());
    std::vector<InputDevicePtr> devices;
    for (auto& source : *sources) {
      if (!source.is_monitor)
        devices.push_back(std::make_shared<PulseInputDevice>(std::move(source)));
    }
    return devices;
  }

  // The server's default source, unless it is a monitor: that is no microphone.
  InputDevicePtr default_input_device() override {
    auto connection = pulse::Connection::shared();
    if (!connection) return nullptr;
    // Two separate queries: if the default changes between them, no source matches and nullptr is
    // returned. Any failure also gives nullptr rather than an error.
    auto defaults = (*connection)->defaults();
    auto sources = (*connection)->sources();
    if (!defaults || !sources) return nullptr;
    for (auto& source : *sources) {
      if (source.name == defaults->source && !source.is_monitor) {
        return std::make_shared<PulseInputDevice>(std::move(source));
      }
    }
    return nullptr;
  }
};

}  // namespace

std::unique_ptr<InputBackend> make_input_backend() {
  return std::make_unique<PulseInputBackend>();
}

}  // namespace murvel::audio
