/*
 * Creates the system's audio device enumerator and reads an endpoint's display name. Creation
 * failures come back as an error result; an unreadable name comes back as an empty optional
 * instead.
 */
#include "endpoints.hpp"

// Defines the property key in this file: mingw has no library that does.
#include <initguid.h>
// After initguid.h.
#include <functiondiscoverykeys_devpkey.h>
#include <propidl.h>

namespace murvel::audio::win {

using namespace murvel::win;

shell::Result<ComPtr<IMMDeviceEnumerator>> device_enumerator() {
  ComPtr<IMMDeviceEnumerator> enumerator;
  HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                    __uuidof(IMMDeviceEnumerator), enumerator.put_void());
  // The HRESULT is folded into a message that starts with the step that failed.
  if (FAILED(result)) return shell::make_error(failed("Creating the device enumerator", result));
  return enumerator;
}

std::optional<std::string> friendly_name(IMMDevice* device) {
  ComPtr<IPropertyStore> store;
  if (FAILED(device->OpenPropertyStore(STGM_READ, store.put()))) return std::nullopt;
  PROPVARIANT value;
  // Initialising first lets PropVariantClear run safely even when GetValue fails and leaves the
  // variant untouched.
  PropVariantInit(&value);
  std::optional<std::string> name;
  // Any variant type other than a wide string, such as an unset value, yields no name.
  if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &value)) && value.vt == VT_LPWSTR) {
    name = to_utf8(value.pwszVal);
  }
  PropVariantClear(&value);
  return name;
}

}  // namespace murvel::audio::win
