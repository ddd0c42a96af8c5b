// The captures on a real PulseAudio server, through the command registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <tuple>

#include "app/call.hpp"
#include "event_app.hpp"
#include "pulse_rig.hpp"
#include "signal.hpp"

namespace {

using testing_support::call_command;
using testing_support::EventApp;
using testing_support::json_args;
using testing_support::PulseRig;
using namespace std::chrono_literals;

// Halves each payload's `length`, counting two bytes per 16-bit sample, as decode_payload reads
// them.
std::size_t samples_of(const EventApp& app, const char* event) {
  std::size_t total = 0;
  for (const auto& payload : app.payloads(event))
    total += payload.at("length").get<std::size_t>() / 2;
  return total;
}

// The last `count` samples an event carried.
std::vector<float> last_samples(const EventApp& app, const char* event, std::size_t count) {
  std::vector<float> all;
  for (const auto& payload : app.payloads(event)) {
    // Checked on every payload; a wrong rate is reported but the samples are still collected.
    EXPECT_EQ(payload.at("sample_rate"), 16000);
    auto samples = testing_support::decode_payload(payload);
    all.insert(all.end(), samples.begin(), samples.end());
  }
  // Keeps the tail: with 40000 samples collected and `count` 16000, the first 24000 go; with fewer
  // than `count`, all are returned.
  if (all.size() > count) all.erase(all.begin(), all.end() - count);
  return all;
}

// Samples per second of an event over three seconds: the slope of the samples received
// against their arrival times, so one late delivery at either end does not skew it.
double measured_rate(const EventApp& app, const char* event) {
  // Only events that arrive after this count are used, so the wait before the call does not enter
  // the fit.
  auto from = app.events(event).size();
  std::this_thread::sleep_for(3s);
  auto events = app.events(event);
  double n = 0, sum_t = 0, sum_s = 0, sum_tt = 0, sum_ts = 0, samples = 0;
  for (std::size_t i = from; i < events.size(); ++i) {
    samples += events[i].payload.at("length").get<double>() / 2;
    // Times are measured from the first new event, which sits at t = 0.
    double t = std::chrono::duration<double>(events[i].at - events[from].at).count();
    // `samples` is cumulative, so each point is (arrival time, samples so far) and the fitted
    // slope is the rate.
    n += 1, sum_t += t, sum_s += samples, sum_tt += t * t, sum_ts += t * samples;
  }
  // Least-squares slope (nΣts − ΣtΣs) / (nΣt² − (Σt)²); events every 0.1 s carrying 1600 samples
  // each give 16000. With fewer than two new events the denominator is zero, the result is not a
  // number and EXPECT_NEAR fails.
  return (n * sum_ts - sum_t * sum_s) / (n * sum_tt - sum_t * sum_t);
}

// One server serves the whole suite; each test gets its own EventApp.
class PulseCapture : public testing::Test {
 protected:
  static void SetUpTestSuite() { rig = new PulseRig(); }
  static void TearDownTestSuite() {
    delete rig;
    rig = nullptr;
  }
  // Every test stops at once if the shared server never started.
  void SetUp() override { ASSERT_EQ(rig->failure(), ""); }
  // Both captures are stopped whichever a test started, so the next test begins with neither
  // running.
  void TearDown() override {
    call_command(app, "stop_audio_capture");
    call_command(app, "stop_mic_capture");
  }

  static PulseRig* rig;
  std::shared_ptr<EventApp> app = std::make_shared<EventApp>();
};

PulseRig* PulseCapture::rig = nullptr;

TEST_F(PulseCapture, TheDefaultOutputsToneArrivesAsSystemAudioAt16kHz) {
  auto outputs = call_command(app, "list_audio_apps");
  ASSERT_TRUE(outputs.ok);
  ASSERT_EQ(outputs.value.size(), 2u);
  EXPECT_EQ(outputs.value[0],
            (nlohmann::json{
                {"bundleId", "windows_output_0"}, {"name", "Null Output"}, {"processId", 0}}));
  EXPECT_EQ(call_command(app, "get_default_output_device").value, "Null Output");

  auto tone = rig->tone(1000, 8);
  auto started = call_command(app, "start_all_audio_capture");
  ASSERT_TRUE(started.ok) << started.value;
  EXPECT_TRUE(call_command(app, "is_capturing_audio").value.get<bool>());
  // `playing` keeps paplay running until the end of the test, whose destructor terminates it.
  auto playing = rig->play(tone, "speakers");
  // 8000 samples is half a second at 16 kHz.
  ASSERT_TRUE(
      app->wait_for([](const EventApp& a) { return samples_of(a, "system-audio-data") > 8000; }));

  // 320 is 2% of 16000.
  EXPECT_NEAR(measured_rate(*app, "system-audio-data"), 16000, 320);
  // The last second of audio.
  auto recent = last_samples(*app, "system-audio-data", 16000);
  // The 50 Hz grid from 100 Hz holds 1000 exactly, and 7900 stays below the 8 kHz Nyquist limit of
  // 16 kHz.
  EXPECT_EQ(testing_support::peak_frequency(recent, 16000, 100, 7900, 50), 1000);
  EXPECT_GT(testing_support::level(recent, 1000, 16000), 0.2);

  call_command(app, "stop_audio_capture");
  EXPECT_FALSE(call_command(app, "is_capturing_audio").value.get<bool>());
}

TEST_F(PulseCapture, TheVirtualMicrophonesToneArrivesAsMicAudioAt16kHz) {
  auto devices = call_command(app, "list_mic_devices");
  ASSERT_TRUE(devices.ok);
  ASSERT_EQ(devices.value.size(), 1u) << devices.value;  // monitors are no microphones
  EXPECT_EQ(devices.value[0],
            (nlohmann::json{{"id", std::string("windows_mic_name:") + PulseRig::kMicName},
                            {"name", PulseRig::kMicName},
                            {"isDefault", true}}));

  auto tone = rig->tone(440, 8);
  auto started = call_command(app, "start_mic_capture_device",
                              json_args({{"deviceId", devices.value[0]["id"]}}));
  ASSERT_TRUE(started.ok) << started.value;
  EXPECT_EQ(started.keys, (std::vector<std::string>{"deviceName", "usedFallback"}));
  EXPECT_EQ(started.value,
            (nlohmann::json{{"deviceName", PulseRig::kMicName}, {"usedFallback", false}}));
  // virtual_mic hears what plays into mic_feed, so the tone reaches the microphone capture.
  auto playing = rig->play(tone, "mic_feed");
  ASSERT_TRUE(
      app->wait_for([](const EventApp& a) { return samples_of(a, "mic-audio-data") > 8000; }));

  EXPECT_NEAR(measured_rate(*app, "mic-audio-data"), 16000, 320);
  auto recent = last_samples(*app, "mic-audio-data", 16000);
  // 440 lies on the 20 Hz grid from 100 (100 + 17 × 20).
  EXPECT_EQ(testing_support::peak_frequency(recent, 16000, 100, 2000, 20), 440);
  EXPECT_GT(testing_support::level(recent, 440, 16000), 0.2);
}

TEST_F(PulseCapture, StoppingTheSystemAudioLeavesTheMicrophoneRunning) {
  ASSERT_TRUE(call_command(app, "start_all_audio_capture").ok);
  ASSERT_TRUE(call_command(app, "start_mic_capture").ok);
  // Waits for system audio so the stop below ends a capture that is really running.
  ASSERT_TRUE(app->wait_for([](const EventApp& a) { return a.count("system-audio-data") > 0; }));
  call_command(app, "stop_audio_capture");
  auto before = samples_of(*app, "mic-audio-data");
  // The microphone must then deliver about one more second, 16000 samples.
  EXPECT_TRUE(app->wait_for(
      [&](const EventApp& a) { return samples_of(a, "mic-audio-data") > before + 16000; }));
}

TEST_F(PulseCapture, UnpluggingTheMicrophoneTellsThePage) {
  auto started = call_command(app, "start_mic_capture");
  ASSERT_TRUE(started.ok) << started.value;
  ASSERT_TRUE(rig->unplug_mic());
  bool told = app->wait_for([](const EventApp& a) { return a.count("mic-capture-error") == 1; });
  // The mic is plugged back before `told` is asserted, so a failed wait does not leave the shared
  // server without its microphone for the tests after it.
  ASSERT_TRUE(rig->plug_mic());
  ASSERT_TRUE(told);
  auto message = app->payloads("mic-capture-error").at(0).at("message").get<std::string>();
  // `rfind` from position 0 succeeds only for a prefix match.
  EXPECT_EQ(message.rfind("the input device stopped: ", 0), 0u) << message;
  EXPECT_TRUE(call_command(app, "is_mic_capturing").value.get<bool>());
}

// The server's clients that are this test program, as pactl lists them.
int own_clients() {
  // pclose is the deleter, so the pipe closes on every return path; -1 tells a failed popen from a
  // count of zero.
  std::unique_ptr<FILE, int (*)(FILE*)> listing(popen("pactl list short clients", "r"), &pclose);
  if (!listing) return -1;
  int count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, listing.get())) {
    if (std::strstr(line, "audio_pulse_tests")) ++count;
  }
  return count;
}

TEST_F(PulseCapture, OneConnectionServesTheQueriesAndBothCaptures) {
  for (const char* query : {"list_mic_devices", "list_audio_apps", "get_default_output_device"})
    ASSERT_TRUE(call_command(app, query).ok) << query;
  ASSERT_TRUE(call_command(app, "start_all_audio_capture").ok);
  ASSERT_TRUE(call_command(app, "start_mic_capture").ok);
  ASSERT_TRUE(call_command(app, "list_mic_devices").ok);
  // After three queries, two captures and one more query, exactly one client of this program may
  // be connected.
  EXPECT_EQ(own_clients(), 1);
}

TEST(AudioCommands, ArgumentsAreReadBeforeAnythingStarts) {
  auto app = std::make_shared<EventApp>();
  // One missing required key and one value of the wrong type; the expected texts are compared
  // whole.
  const std::tuple<const char*, nlohmann::json, const char*> cases[] = {
      {"start_audio_capture", nlohmann::json::object(),
       "invalid args `bundleId` for command `start_audio_capture`: command start_audio_capture "
       "missing required key "
       "bundleId"},
      {"start_mic_capture_device",
       {{"deviceId", 7}},
       "invalid args `deviceId` for command `start_mic_capture_device`: invalid type: integer `7`, "
       "expected a string"},
  };
  for (const auto& [command, args, error] : cases) {
    auto answer = call_command(app, command, json_args(args));
    ASSERT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.value, error);
  }
  // Neither rejected start left a capture running.
  EXPECT_FALSE(call_command(app, "is_capturing_audio").value.get<bool>());
  EXPECT_FALSE(call_command(app, "is_mic_capturing").value.get<bool>());
}

}  // namespace
