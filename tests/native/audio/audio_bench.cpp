// CPU time per minute of captured audio, for each source and both together: the work the
// capture threads do between the device and the event queue (conversion, downmix,
// resampling, 16-bit conversion, base64, JSON and the emit itself). One benchmark
// iteration is one minute of audio; its CPU time is the figure.
#include <benchmark/benchmark.h>

#include "audio/audio_emitter.hpp"
#include "audio/mic_chunk.hpp"
#include "event_app.hpp"
#include "signal.hpp"

namespace {

using murvel::audio::AudioEmitter;
using murvel::audio::InputConfig;
using murvel::audio::MicChunkProcessor;
using murvel::audio::SampleFormat;

constexpr int kPacketsPerMinute = 6000;  // 10 ms each

std::shared_ptr<testing_support::EventApp> quiet_app() {
  auto app = std::make_shared<testing_support::EventApp>();
  app->keep_payloads = false;
  return app;
}

// 10 ms of a device buffer: a tone at the device's own rate and format.
std::vector<std::uint8_t> device_buffer(const InputConfig& config) {
  auto frames = config.sample_rate / 100;
  auto tone = testing_support::sine(440.0, config.sample_rate, frames);
  std::vector<std::uint8_t> bytes;
  for (float sample : tone) {
    for (unsigned c = 0; c < config.channels; ++c) {
      if (config.format == SampleFormat::I16) {
        auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767));
        bytes.push_back(value & 0xff);
        bytes.push_back(value >> 8);
      } else {
        std::uint8_t raw[4];
        std::memcpy(raw, &sample, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
      }
    }
  }
  return bytes;
}

struct SystemSource {
  AudioEmitter emitter{murvel::audio::kSystemAudioEvent};
  std::vector<float> packet = testing_support::sine(1000.0, 16000, 160);
  explicit SystemSource(const shell::AppPtr& app) { emitter.set_app(app); }
  void packet_10ms() { emitter.emit(packet); }
};

struct MicSource {
  AudioEmitter emitter{murvel::audio::kMicAudioEvent};
  MicChunkProcessor processor;
  std::vector<std::uint8_t> buffer;
  MicSource(const shell::AppPtr& app, const InputConfig& config)
      : processor(config), buffer(device_buffer(config)) {
    emitter.set_app(app);
  }
  void buffer_10ms() {
    auto samples = processor.process(buffer);
    if (!samples.empty()) emitter.emit(samples);
  }
};

void SystemAudioMinute(benchmark::State& state) {
  SystemSource system(quiet_app());
  for (auto _ : state) {
    for (int i = 0; i < kPacketsPerMinute; ++i) system.packet_10ms();
  }
}

void MicAudioMinute(benchmark::State& state, InputConfig config) {
  MicSource mic(quiet_app(), config);
  for (auto _ : state) {
    for (int i = 0; i < kPacketsPerMinute; ++i) mic.buffer_10ms();
  }
}

void BothSourcesMinute(benchmark::State& state, InputConfig config) {
  auto app = quiet_app();
  SystemSource system(app);
  MicSource mic(app, config);
  for (auto _ : state) {
    for (int i = 0; i < kPacketsPerMinute; ++i) {
      system.packet_10ms();
      mic.buffer_10ms();
    }
  }
}

const InputConfig kWasapiMic{2, 48000, SampleFormat::F32};
const InputConfig kPulseMic{2, 44100, SampleFormat::I16};

BENCHMARK(SystemAudioMinute)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MicAudioMinute, stereo_48k_f32, kWasapiMic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MicAudioMinute, stereo_44k1_s16, kPulseMic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BothSourcesMinute, mic_48k_f32, kWasapiMic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BothSourcesMinute, mic_44k1_s16, kPulseMic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
