/*
 * Runs SystemCapture against a fake loopback backend and an app that records emitted events,
 * checking the event stream and the capture's lifecycle. Each test builds the capture with short
 * timings and starts it through start_all, or through start with a bundle id. It then pushes
 * packets or read results into the fake loopback and waits on the app until the expected events
 * arrive. Stopping must release the stream, and failed or timed-out starts must leave nothing
 * open. Silence must be padded with zeros bounded by wall time, and output endpoints are listed
 * under ids that carry their own index.
 */
#include "audio/system_capture.hpp"

#include <gtest/gtest.h>

#include "event_app.hpp"
#include "fake_backends.hpp"
#include "signal.hpp"

namespace {

using murvel::audio::SystemCapture;
using testing_support::EventApp;
using testing_support::FakeLoopbackBackend;
using namespace std::chrono_literals;

constexpr const char* kEvent = "system-audio-data";

// Short timings, so a hanging initialization gives up after 300 ms and idle waits tick every 10
// ms.
murvel::audio::SystemCaptureTiming quick() {
  murvel::audio::SystemCaptureTiming timing;
  timing.init_timeout = 300ms;
  timing.wait = 10ms;
  timing.late_allowance = 50ms;
  return timing;
}

class SystemCaptureTest : public testing::Test {
 protected:
  bool events_reach(std::size_t count) {
    return app->wait_for([&](const EventApp& a) { return a.count(kEvent) >= count; });
  }

  FakeLoopbackBackend backend;
  std::shared_ptr<EventApp> app = std::make_shared<EventApp>();
};

TEST_F(SystemCaptureTest, EmitsEachPacketUntilStoppedThenReleasesTheStream) {
  SystemCapture capture(backend, quick());
  ASSERT_TRUE(capture.start_all(app));
  EXPECT_TRUE(capture.is_capturing());
  // start_all opens the default output, which is recorded as an empty choice.
  EXPECT_EQ(backend.opened_choices(), std::vector<murvel::audio::OutputChoice>{std::nullopt});

  backend.loopback.push_packet(0, std::vector<float>(160, 0.25f));
  ASSERT_TRUE(events_reach(1));
  auto payload = app->payloads(kEvent).at(0);
  EXPECT_EQ(payload.at("length"), 320);
  // The length counts bytes, two per sample. 0.25 × 32767 = 8191.75 is expected back as 8191, so
  // the fraction is dropped.
  EXPECT_EQ(testing_support::decode_payload(payload), std::vector<float>(160, 8191 / 32767.0f));

  capture.stop();
  EXPECT_FALSE(capture.is_capturing());
  // Stopping closes the stream before it returns, so the packet pushed next can raise no event.
  EXPECT_EQ(backend.open_streams, 0);
  backend.loopback.push_packet(160, std::vector<float>(160, 0.25f));
  EXPECT_EQ(app->count(kEvent), 1u);
}

TEST_F(SystemCaptureTest, ASecondStartLeavesTheRunningCaptureAlone) {
  SystemCapture capture(backend, quick());
  ASSERT_TRUE(capture.start_all(app));
  for (auto start :
       {+[](SystemCapture&c, const shell::AppPtr&a) { return c.start_all(a); },
        +[](SystemCapture&c, const shell::AppPtr&a) { return c.start(a, "windows_output_0"); }}) {
    auto again = start(capture, app);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), "Already capturing audio");
  }
  // Both refused starts left the single opened stream alone.
  EXPECT_EQ(backend.opened_choices().size(), 1u);
  backend.loopback.push_packet(0, std::vector<float>(160, 0.1f));
  EXPECT_TRUE(events_reach(1));
}

TEST_F(SystemCaptureTest, AFailedInitializationAnswersItsErrorAndLeavesNothingRunning) {
  backend.mode = FakeLoopbackBackend::Open::Fails;
  backend.failure = "Element not found. (0x80070490)";
  SystemCapture capture(backend, quick());
  auto started = capture.start_all(app);
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error(), "Audio initialization failed: Element not found. (0x80070490)");
  EXPECT_FALSE(capture.is_capturing());
  // No open is left in progress after the failure.
  EXPECT_EQ(backend.opening, 0);
}

TEST_F(SystemCaptureTest, AnInitializationThatHangsTimesOutAndItsThreadIsJoined) {
  backend.mode = FakeLoopbackBackend::Open::Hangs;
  SystemCapture capture(backend, quick());
  for (auto start :
       {+[](SystemCapture&c, const shell::AppPtr&a) { return c.start_all(a); },
        +[](SystemCapture&c, const shell::AppPtr&a) { return c.start(a, "windows_output_3"); }}) {
    auto started = start(capture, app);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "Audio initialization timeout");
    // The thread gave up and was joined before the answer: nothing captures unrecorded.
    EXPECT_EQ(backend.opening, 0);
    EXPECT_FALSE(capture.is_capturing());
  }
  backend.mode = FakeLoopbackBackend::Open::Works;
  // A timed-out start does not wedge the capture: once the backend opens normally, a start
  // succeeds.
  EXPECT_TRUE(capture.start_all(app));
}

TEST_F(SystemCaptureTest, BundleIdsChooseTheEndpoint) {
  // The digits after windows_output_ choose the endpoint. A plus sign and leading zeros are
  // accepted; an empty, negative or non-numeric suffix, or another name, is refused before
  // anything opens.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"windows_output_+2", 2},
      {"windows_output_007", 7},
      {"windows_output_", std::nullopt},
      {"windows_output_-1", std::nullopt},
      {"windows_output_1a", std::nullopt},
      {"Speakers", std::nullopt},
  };
  for (const auto& [id, index] : cases) {
    FakeLoopbackBackend fresh;
    SystemCapture capture(fresh, quick());
    auto started = capture.start(app, id);
    if (!index) {
      ASSERT_FALSE(started) << id;
      EXPECT_EQ(started.error(), "Invalid device ID");
      EXPECT_TRUE(fresh.opened_choices().empty());
      continue;
    }
    ASSERT_TRUE(started) << id;
    EXPECT_EQ(fresh.opened_choices(), std::vector<murvel::audio::OutputChoice>{index});
  }
}

TEST_F(SystemCaptureTest, SilenceIsFilledWithZerosAndTheCaptureGoesOn) {
  backend.pauses_in_silence = true;
  SystemCapture capture(backend, quick());
  auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(capture.start_all(app));
  backend.loopback.push_packet(0, std::vector<float>(160, 0.5f));
  // Nothing arrives for a while, as from a loopback while nothing plays.
  ASSERT_TRUE(app->wait_for([](const EventApp& a) {
    std::size_t zeros = 0;
    for (const auto& payload : a.payloads(kEvent)) {
      auto samples = testing_support::decode_payload(payload);
      if (std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }))
        zeros += samples.size();
    }
    // 16000 / 2 zero samples is half a second of silence at 16000 samples per second.
    return zeros >= 16000 / 2;
  }));
  std::size_t before = app->count(kEvent);
  backend.loopback.push_packet(0, std::vector<float>(160, 0.5f));
  // Waits for the second 0.5 packet, recognised by a first sample above 0.4, to show that capture
  // resumed after the silence.
  ASSERT_TRUE(app->wait_for([&](const EventApp& a) {
    auto payloads = a.payloads(kEvent);
    return payloads.size() > before &&
           testing_support::decode_payload(payloads.back()).front() > 0.4f;
  }));
  EXPECT_TRUE(capture.is_capturing());

  std::size_t total = 0;
  for (const auto& payload : app->payloads(kEvent))
    total += payload.at("length").get<std::size_t>() / 2;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - began);
  // Padding must not outrun the clock: the samples emitted stay within 16 per elapsed millisecond
  // plus one 160-sample packet.
  EXPECT_LE(total, static_cast<std::size_t>(elapsed.count()) * 16 + 160);
}

TEST_F(SystemCaptureTest, ALostEndpointEndsTheLoopButStaysRecordedUntilStopped) {
  SystemCapture capture(backend, quick());
  ASSERT_TRUE(capture.start_all(app));
  murvel::audio::LoopbackRead lost;
  lost.error = "device invalidated";
  lost.ended = true;
  backend.loopback.push(std::move(lost));
  // The lost endpoint closes the stream, yet the capture still counts as running and refuses a new
  // start until stop is called.
  ASSERT_TRUE(app->wait_for([&](const EventApp&) { return backend.open_streams == 0; }));
  EXPECT_TRUE(capture.is_capturing());
  EXPECT_EQ(capture.start_all(app).error(), "Already capturing audio");
  capture.stop();
  EXPECT_TRUE(capture.start_all(app));
}

TEST_F(SystemCaptureTest, OutputsAreListedWithTheirOwnIndices) {
  // The endpoints carry their own indices, 0 and 2, and the ids follow those indices rather than
  // list positions.
  backend.endpoints = std::vector<murvel::audio::OutputEndpoint>{{0, "Speakers"}, {2, "HDMI"}};
  auto apps = murvel::audio::list_output_apps(backend);
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0].bundle_id, "windows_output_0");
  EXPECT_EQ(apps[1].bundle_id, "windows_output_2");
  EXPECT_EQ(apps[1].name, "HDMI");
  backend.endpoints.reset();
  // With no endpoint list at all, the backend yields no apps.
  EXPECT_TRUE(murvel::audio::list_output_apps(backend).empty());
}

}  // namespace
