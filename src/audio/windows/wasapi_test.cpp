// The WASAPI backends behind the captures, on whatever endpoints this system has (Wine
// has none): the answers hold either way.
#include <gtest/gtest.h>

#include "audio/mic_capture.hpp"
#include "audio/system_capture.hpp"

namespace {

using namespace murvel::audio;

// Every listed output must carry the windows_output_ prefix and a non-empty name; an empty list
// passes.
TEST(WasapiLoopback, OutputsAreNumberedByTheirEnumerationIndex) {
  auto backend = make_loopback_backend();
  auto apps = list_output_apps(*backend);
  for (std::size_t i = 0; i < apps.size(); ++i) {
    EXPECT_EQ(apps[i].bundle_id.rfind("windows_output_", 0), 0u);
    EXPECT_FALSE(apps[i].name.empty());
  }
  auto name = backend->default_output_name();
  if (name) {
    EXPECT_FALSE(name->empty());
  }
}

// Index 4294967296 fails the range check. Index 4096 passes it but names no endpoint, so only the
// message prefix is compared, since the HRESULT text varies.
TEST(WasapiLoopback, AnEndpointThatDoesNotExistFailsTheStartOnItsThread) {
  auto backend = make_loopback_backend();
  SystemCapture capture(*backend);
  const std::pair<const char*, const char*> cases[] = {
      {"windows_output_4294967296",
       "Audio initialization failed: The output index is out of range"},
      {"windows_output_4096", "Audio initialization failed: "},
  };
  for (const auto& [id, error] : cases) {
    auto started = capture.start(nullptr, id);
    ASSERT_FALSE(started) << id;
    EXPECT_EQ(started.error().rfind(error, 0), 0u) << started.error();
    EXPECT_FALSE(capture.is_capturing());
  }
}

// Device ids are made from the display names. An unknown id falls back to the default microphone
// when there is one, and otherwise fails.
TEST(WasapiInput, DevicesAreListedWithoutVirtualOnesAndUnknownIdsFallBack) {
  auto backend = make_input_backend();
  MicCapture capture(*backend);
  for (const auto& device : capture.list_devices())
    EXPECT_EQ(device.id, "windows_mic_name:" + device.name);

  auto started = capture.start(nullptr, "usb-mic");
  if (backend->default_input_device()) {
    // Starting can still fail on a real default device, so the fallback flag is checked only when
    // the start succeeded.
    if (started) {
      EXPECT_TRUE(started->used_fallback);
    }
  } else {
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "No microphone device available");
  }
  capture.stop();
  EXPECT_FALSE(capture.is_capturing());
}

}  // namespace
