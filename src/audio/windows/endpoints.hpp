#pragma once

#include <windows.h>
// The Windows headers below build on windows.h.
#include <mmdeviceapi.h>

#include <optional>
#include <string>

#include "platform/windows/com.hpp"
#include "platform/windows/win32_text.hpp"
#include "shell/result.hpp"

namespace murvel::audio::win {

using namespace murvel::win;

// On a thread inside a ComApartment.
shell::Result<ComPtr<IMMDeviceEnumerator>> device_enumerator();

// PKEY_Device_FriendlyName; none when it cannot be read.
std::optional<std::string> friendly_name(IMMDevice* device);

}  // namespace murvel::audio::win
