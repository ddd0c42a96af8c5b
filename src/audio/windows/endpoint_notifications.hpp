#pragma once

#include <windows.h>
// The Windows headers below build on windows.h.
#include <mmdeviceapi.h>

#include <atomic>
#include <functional>

namespace murvel::audio::win {

// The endpoint notification client: reports each change that can alter the list of
// microphones or the default one. MMDevice calls it on threads of its own, any of them.
class EndpointNotifications final : public IMMNotificationClient {
 public:
  explicit EndpointNotifications(std::function<void()> on_change)
      : on_change_(std::move(on_change)) {}
  virtual ~EndpointNotifications() = default;

  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR, DWORD) override;
  HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override;

 private:
  std::function<void()> on_change_;
  std::atomic<ULONG> references_ = 1;
};

}  // namespace murvel::audio::win
