// The input-device watch on a real PulseAudio server: a microphone that goes or comes
// reaches the pages as one event kind, a source that only changes its volume does not.
#include <gtest/gtest.h>

#include <thread>

#include "audio/input_device_watch.hpp"
#include "event_app.hpp"
#include "pulse_rig.hpp"

namespace {

using murvel::audio::announce_input_device_changes;
using murvel::audio::kInputDevicesChangedEvent;
using testing_support::EventApp;
using testing_support::PulseRig;
using namespace std::chrono_literals;

TEST(PulseDeviceWatch, AMicrophoneThatGoesOrComesIsAnnouncedAndAVolumeChangeIsNot) {
  PulseRig rig;
  ASSERT_EQ(rig.failure(), "");
  auto app = std::make_shared<EventApp>();
  auto watch = announce_input_device_changes(app);
  ASSERT_TRUE(watch) << watch.error();

  // The subscription is in place once a change is heard; until then, keep changing.
  ASSERT_TRUE(app->wait_for([&](const EventApp& a) {
    if (a.count(kInputDevicesChangedEvent) > 0) return true;
    EXPECT_TRUE(rig.run({"pactl", "set-default-source", "mic_feed.monitor"}));
    EXPECT_TRUE(rig.run({"pactl", "set-default-source", "virtual_mic"}));
    return false;
  }));
  std::this_thread::sleep_for(300ms);

  auto heard = app->count(kInputDevicesChangedEvent);
  ASSERT_TRUE(rig.run({"pactl", "set-source-volume", "virtual_mic", "50%"}));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(app->count(kInputDevicesChangedEvent), heard);

  ASSERT_TRUE(rig.unplug_mic());
  ASSERT_TRUE(app->wait_for(
      [&](const EventApp& a) { return a.count(kInputDevicesChangedEvent) > heard; }, 5s));
  heard = app->count(kInputDevicesChangedEvent);
  ASSERT_TRUE(rig.plug_mic());
  ASSERT_TRUE(app->wait_for(
      [&](const EventApp& a) { return a.count(kInputDevicesChangedEvent) > heard; }, 5s));
  for (const auto& payload : app->payloads(kInputDevicesChangedEvent))
    EXPECT_TRUE(payload.is_null());

  // Stopping returns promptly and nothing is announced after.
  auto before_stop = std::chrono::steady_clock::now();
  watch->reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before_stop, 2s);
  heard = app->count(kInputDevicesChangedEvent);
  ASSERT_TRUE(rig.unplug_mic());
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(app->count(kInputDevicesChangedEvent), heard);
}

}  // namespace
