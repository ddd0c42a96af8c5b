// The endpoint notification client and its registration with Wine's device enumerator.
#include <gtest/gtest.h>

#include <atomic>

#include "audio/input_device_watch.hpp"
#include "endpoint_notifications.hpp"

namespace {

using murvel::audio::watch_input_devices;
using murvel::audio::win::EndpointNotifications;

// Each case resets the counter, makes one call and checks both the HRESULT and how many changes
// that call reported; only additions, removals, state changes and a new default microphone for the
// console role count.
TEST(EndpointNotifications, ReportsWhatCanChangeTheMicrophonesAndNothingElse) {
  int changes = 0;
  // The Release calls at the end expect 1 and then 0. The client therefore starts with one
  // reference of its own, and the successful QueryInterface adds a second.
  auto* client = new EndpointNotifications([&changes] { ++changes; });
  const wchar_t* id = L"{0.0.1.00000000}.{mic}";
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    int reported;
  };
  const Case cases[] = {
      {"added", [&] { return client->OnDeviceAdded(id); }, 1},
      {"removed", [&] { return client->OnDeviceRemoved(id); }, 1},
      {"unplugged", [&] { return client->OnDeviceStateChanged(id, DEVICE_STATE_UNPLUGGED); }, 1},
      {"default microphone", [&] { return client->OnDefaultDeviceChanged(eCapture, eConsole, id); },
       1},
      {"default microphone, other roles",
       [&] {
         (void)client->OnDefaultDeviceChanged(eCapture, eMultimedia, id);
         // Both remaining capture roles are called in this one case. The counter must stay at 0
         // across the two calls, though only the second call's HRESULT is checked.
         return client->OnDefaultDeviceChanged(eCapture, eCommunications, id);
       },
       0},
      {"default output", [&] { return client->OnDefaultDeviceChanged(eRender, eConsole, id); }, 0},
      {"a property", [&] { return client->OnPropertyValueChanged(id, PROPERTYKEY{}); }, 0},
  };
  for (const auto& c : cases) {
    changes = 0;
    EXPECT_EQ(c.call(), S_OK) << c.what;
    EXPECT_EQ(changes, c.reported) << c.what;
  }

  // A supported interface hands back the client itself as IMMNotificationClient. An unsupported
  // one returns E_NOINTERFACE and nulls the out pointer.
  void* object = nullptr;
  EXPECT_EQ(client->QueryInterface(__uuidof(IMMNotificationClient), &object), S_OK);
  EXPECT_EQ(object, static_cast<IMMNotificationClient*>(client));
  EXPECT_EQ(client->QueryInterface(__uuidof(IMMDeviceEnumerator), &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // The first Release drops the reference QueryInterface took; the second brings the count to
  // zero.
  EXPECT_EQ(client->Release(), 1u);
  EXPECT_EQ(client->Release(), 0u);
}

TEST(EndpointWatch, RegistersWithTheEnumeratorAndUnregistersWhenItGoes) {
  std::atomic<int> changes = 0;
  // Each round's watch leaves scope at the end of its iteration, so three registrations and
  // unregistrations run one after another with no crash or error.
  for (int round = 0; round < 3; ++round) {
    auto watch = watch_input_devices([&changes] { ++changes; });
    ASSERT_TRUE(watch) << watch.error();
  }
  // Wine has no endpoints to come or go: nothing is reported on its own.
  EXPECT_EQ(changes.load(), 0);
}

}  // namespace
