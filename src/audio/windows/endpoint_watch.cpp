// Input-device changes on Windows: an endpoint notification client registered with the
// device enumerator, from a thread of the watch's own in the multithreaded apartment, so
// whatever apartment the caller is in (a web view's UI thread is single-threaded) does not matter.
#include <optional>
#include <thread>

#include "audio/input_device_watch.hpp"
#include "endpoint_notifications.hpp"
#include "endpoints.hpp"
#include "shell/stop_signal.hpp"

namespace murvel::audio {
namespace win {

ULONG EndpointNotifications::AddRef() {
  return ++references_;
}

ULONG EndpointNotifications::Release() {
  ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT EndpointNotifications::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IMMNotificationClient)) {
    *object = static_cast<IMMNotificationClient*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// Whether an added, removed or changed endpoint captures or plays is not asked here: the
// callbacks must not wait, and a list that did not change costs the page one listing.
HRESULT EndpointNotifications::OnDeviceAdded(LPCWSTR) {
  on_change_();
  return S_OK;
}

HRESULT EndpointNotifications::OnDeviceRemoved(LPCWSTR) {
  on_change_();
  return S_OK;
}

HRESULT EndpointNotifications::OnDeviceStateChanged(LPCWSTR, DWORD) {
  on_change_();
  return S_OK;
}

// The default is reported once per role; the console role stands for all three.
HRESULT EndpointNotifications::OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) {
  if (flow == eCapture && role == eConsole) on_change_();
  return S_OK;
}

// Volumes and names change often and move no device.
HRESULT EndpointNotifications::OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) {
  return S_OK;
}

}  // namespace win

namespace {

class EndpointWatch final : public InputDeviceWatch {
 public:
  explicit EndpointWatch(std::function<void()> on_change) {
    thread_ = std::jthread([this, on_change = std::move(on_change)] { run(on_change); });
  }

  ~EndpointWatch() override {
    stop_.request_stop();
    thread_.join();
  }

  // The outcome of the registration, once the thread knows it.
  shell::Result<void> registered() {
    auto lock = stop_.lock();
    stop_.wait(lock, [this] { return registered_.has_value(); });
    return *registered_;
  }

 private:
  void run(const std::function<void()>& on_change) {
    win::ComApartment apartment;
    auto enumerator = win::device_enumerator();
    if (!enumerator) return report(shell::make_error(enumerator.error()));
    win::ComPtr<win::EndpointNotifications> client;
    *client.put() = new win::EndpointNotifications(on_change);
    HRESULT result = (*enumerator)->RegisterEndpointNotificationCallback(client.get());
    if (FAILED(result))
      return report(
          shell::make_error(win::failed("Registering for endpoint notifications", result)));
    report({});
    {
      auto lock = stop_.lock();
      stop_.wait(lock, [] { return false; });
    }
    // Once unregistered, MMDevice makes no further call: no callback outlives the watch.
    (*enumerator)->UnregisterEndpointNotificationCallback(client.get());
  }

  void report(shell::Result<void> outcome) {
    {
      auto lock = stop_.lock();
      registered_ = std::move(outcome);
    }
    stop_.notify();
  }

  shell::StopSignal stop_;
  std::optional<shell::Result<void>> registered_;
  std::jthread thread_;
};

}  // namespace

shell::Result<std::unique_ptr<InputDeviceWatch>> watch_input_devices(
    std::function<void()> on_change) {
  auto watch = std::make_unique<EndpointWatch>(std::move(on_change));
  if (auto registered = watch->registered(); !registered)
    return shell::make_error(registered.error());
  return std::unique_ptr<InputDeviceWatch>(std::move(watch));
}

}  // namespace murvel::audio
