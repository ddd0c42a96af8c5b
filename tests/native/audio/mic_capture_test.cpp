/*
 * Drives the mic capture through fake input devices and a recording app. It covers device listing,
 * how ids resolve to a device or fall back to the default, the error text of each failing start
 * step, one event per delivered buffer, device switching, device errors, and running beside system
 * capture. The fixture enumerates a named USB mic, which is the default, then a virtual device, a
 * device without a readable name and a headset, so legacy indices 0 to 3 name them in that order.
 */
#include "audio/mic_capture.hpp"

#include <gtest/gtest.h>

#include "audio/system_capture.hpp"
#include "event_app.hpp"
#include "fake_backends.hpp"

namespace {

using murvel::audio::InputConfig;
using murvel::audio::MicCapture;
using murvel::audio::SampleFormat;
using testing_support::EventApp;
using testing_support::FakeInputBackend;
using testing_support::FakeInputDevice;

constexpr const char* kEvent = "mic-audio-data";

// 10 ms of 48 kHz stereo float, the way WASAPI hands it over.
std::vector<std::uint8_t> stereo_buffer(float value = 0.25f) {
  // 480 frames is 10 ms at 48 kHz, and two channels of 4-byte floats make that 3840 bytes.
  std::vector<std::uint8_t> bytes(480 * 2 * sizeof(float));
  for (std::size_t i = 0; i < bytes.size(); i += sizeof(float))
    std::memcpy(&bytes[i], &value, sizeof value);
  return bytes;
}

class MicCaptureTest : public testing::Test {
 protected:
  MicCaptureTest() {
    usb = backend.add("USB Mic");
    backend.add("VoiceMeeter Output");
    backend.add(std::nullopt);
    headset = backend.add("Headset");
    backend.default_device = usb;
  }

  FakeInputBackend backend;
  std::shared_ptr<FakeInputDevice> usb, headset;
  std::shared_ptr<EventApp> app = std::make_shared<EventApp>();
};

TEST_F(MicCaptureTest, ListsReadableDevicesExceptVirtualOnes) {
  // With a second USB Mic added, the list holds both USB Mics and the headset in enumeration
  // order. The virtual device and the nameless one are left out.
  backend.add("USB Mic");
  MicCapture capture(backend);
  auto list = capture.list_devices();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, "windows_mic_name:USB Mic");
  EXPECT_TRUE(list[0].is_default);
  EXPECT_EQ(list[1].name, "Headset");
  EXPECT_FALSE(list[1].is_default);
  EXPECT_TRUE(list[2].is_default);  // same name as the default

  backend.enumerable = false;
  // A failed enumeration gives an empty list, not an error.
  EXPECT_TRUE(capture.list_devices().empty());
}

TEST_F(MicCaptureTest, DeviceIdsOpenTheirDeviceOrFallBackToTheDefault) {
  struct Case {
    std::optional<std::string> id;
    std::string opened;
    bool fallback;
  };
  // Names match exactly, so a lower-case headset falls back to the default. A virtual device opens
  // by name although the listing hides it. Legacy indices count every enumerated device, the
  // virtual and nameless ones included, so 3 is the headset and 4, past the end, falls back.
  const Case cases[] = {
      {std::nullopt, "USB Mic", false},
      {"windows_mic_name:Headset", "Headset", false},
      {"windows_mic_name:headset", "USB Mic", true},
      {"windows_mic_name:VoiceMeeter Output", "VoiceMeeter Output", false},
      {"windows_mic_3", "Headset", false},
      {"windows_mic_+3", "Headset", false},
      {"windows_mic_2", "unknown", false},  // a device without a readable name
      {"windows_mic_", "USB Mic", true},
      {"windows_mic_-1", "USB Mic", true},
      {"windows_mic_4", "USB Mic", true},
      {"usb-mic", "USB Mic", true},
  };
  for (const auto& c : cases) {
    MicCapture capture(backend);
    auto started = capture.start(app, c.id);
    ASSERT_TRUE(started) << c.id.value_or("(none)") << ": " << started.error();
    EXPECT_EQ(started->device_name, c.opened) << c.id.value_or("(none)");
    EXPECT_EQ(started->used_fallback, c.fallback) << c.id.value_or("(none)");
    EXPECT_TRUE(capture.is_capturing());
  }
}

TEST_F(MicCaptureTest, AFailedStartAnswersItsTextAndLeavesNothingRunning) {
  struct Case {
    const char* what;
    std::function<void(FakeInputBackend&, FakeInputDevice&)> arrange;
    std::string error;
  };
  const Case cases[] = {
      {"no default", [](FakeInputBackend& b, FakeInputDevice&) { b.default_device = nullptr; },
       "No microphone device available"},
      {"no config", [](FakeInputBackend&, FakeInputDevice& d) { d.config_error = "not an input"; },
       "Failed to get mic config for 'USB Mic': not an input"},
      {"24-bit",
       [](FakeInputBackend& b, FakeInputDevice&) {
         // A device whose config reports an unsupported format fails start with its own text,
         // after the config was read.
         b.default_device = b.add("Studio", {2, 96000, SampleFormat::Unsupported});
       },
       "Unsupported microphone sample format"},
      {"build", [](FakeInputBackend&, FakeInputDevice& d) { d.build_error = "device in use"; },
       "Failed to build stream: device in use"},
      {"play", [](FakeInputBackend&, FakeInputDevice& d) { d.play_error = "device unplugged"; },
       "Failed to start mic stream: device unplugged"},
  };
  for (const auto& c : cases) {
    FakeInputBackend fresh;
    auto device = fresh.add("USB Mic");
    fresh.default_device = device;
    c.arrange(fresh, *device);
    MicCapture capture(fresh);
    // A capture that runs is stopped by the start, whatever becomes of the start.
    auto running = fresh.add("Headset");
    ASSERT_TRUE(capture.start(app, "windows_mic_name:Headset"));
    auto started = capture.start(app, std::nullopt);
    ASSERT_FALSE(started) << c.what;
    EXPECT_EQ(started.error(), c.error) << c.what;
    EXPECT_FALSE(capture.is_capturing()) << c.what;
    // alive counts streams not yet destroyed, so zero on both devices means that neither the
    // earlier stream nor any half-built one survives.
    EXPECT_EQ(running->alive(), 0) << c.what;
    EXPECT_EQ(device->alive(), 0) << c.what;
  }
}

TEST_F(MicCaptureTest, EachBufferBecomesOneEventAt16kHz) {
  MicCapture capture(backend);
  ASSERT_TRUE(capture.start(app, std::nullopt));
  // deliver runs the stored callback on this thread, so the events are recorded before it returns
  // and no waiting is needed.
  ASSERT_TRUE(usb->deliver(stereo_buffer()));
  ASSERT_TRUE(usb->deliver(stereo_buffer()));
  auto payloads = app->payloads(kEvent);
  ASSERT_EQ(payloads.size(), 2u);
  // 10 ms at 16 kHz is 160 samples, which is 320 bytes of 16-bit PCM, whatever the device's own
  // rate and channel count.
  EXPECT_EQ(payloads[0].at("length"), 320);
  EXPECT_EQ(payloads[0].at("sample_rate"), 16000);

  capture.stop();
  EXPECT_FALSE(capture.is_capturing());
  EXPECT_EQ(usb->alive(), 0);
  // After stop, the stream's destructor has cleared the callbacks, so deliver finds none.
  EXPECT_FALSE(usb->deliver(stereo_buffer()));
}

TEST_F(MicCaptureTest, AStartWhileRunningSwitchesDevices) {
  MicCapture capture(backend);
  ASSERT_TRUE(capture.start(app, std::nullopt));
  ASSERT_TRUE(capture.start(app, "windows_mic_name:Headset"));
  // The old stream is destroyed before the switching start returns.
  EXPECT_EQ(usb->alive(), 0);
  EXPECT_EQ(headset->alive(), 1);
  EXPECT_TRUE(headset->deliver(stereo_buffer()));
  EXPECT_EQ(app->count(kEvent), 1u);
}

TEST_F(MicCaptureTest, ADeviceErrorReachesThePageAndTheCaptureStaysRecorded) {
  MicCapture capture(backend);
  ASSERT_TRUE(capture.start(app, std::nullopt));
  ASSERT_TRUE(usb->fail("the input device stopped: Entity killed"));
  auto errors = app->payloads("mic-capture-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (nlohmann::json{{"message", "the input device stopped: Entity killed"}}));
  // A device error is only reported; the capture still counts as running.
  EXPECT_TRUE(capture.is_capturing());
}

TEST_F(MicCaptureTest, StoppingOneSourceLeavesTheOtherEmitting) {
  testing_support::FakeLoopbackBackend loopback;
  murvel::audio::SystemCaptureTiming timing;
  timing.wait = std::chrono::milliseconds(10);
  murvel::audio::SystemCapture system(loopback, timing);
  MicCapture mic(backend);

  ASSERT_TRUE(system.start_all(app));
  ASSERT_TRUE(mic.start(app, std::nullopt));
  system.stop();
  ASSERT_TRUE(usb->deliver(stereo_buffer()));
  EXPECT_EQ(app->count(kEvent), 1u);

  ASSERT_TRUE(system.start_all(app));
  mic.stop();
  loopback.loopback.push_packet(0, std::vector<float>(160, 0.1f));
  // System packets are read on the capture's own thread, so the check waits for the event instead
  // of reading the count at once.
  EXPECT_TRUE(app->wait_for([](const EventApp& a) { return a.count("system-audio-data") == 1; }));
}

}  // namespace
