#include "wasapi_microphone_probe.hpp"

// clang-format off
#include <windows.h>  // first: the other Win32 headers need its types
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
// clang-format on

#include "platform/windows/com.hpp"
#include "platform/windows/win32_text.hpp"

namespace murvel::permissions {

using namespace murvel::win;
namespace {

// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT.
constexpr GUID kIeeeFloatSubtype = {
    0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// 16 kHz mono 32-bit float, the format the microphone capture asks for.
WAVEFORMATEXTENSIBLE probe_format() {
  WAVEFORMATEXTENSIBLE format{};
  format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
  format.Format.nChannels = 1;
  format.Format.nSamplesPerSec = 16000;
  format.Format.nAvgBytesPerSec = 64000;
  format.Format.nBlockAlign = 4;
  format.Format.wBitsPerSample = 32;
  format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
  format.Samples.wValidBitsPerSample = 32;
  format.dwChannelMask = SPEAKER_FRONT_LEFT;
  format.SubFormat = kIeeeFloatSubtype;
  return format;
}

shell::Error failure(const char* prefix, HRESULT result) {
  return shell::make_error(std::string(prefix) + describe_hresult(result));
}

}  // namespace

shell::Result<PermissionState> WasapiMicrophoneProbe::probe() {
  ComApartment apartment(COINIT_MULTITHREADED);

  ComPtr<IMMDeviceEnumerator> enumerator;
  HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                    __uuidof(IMMDeviceEnumerator), enumerator.put_void());
  if (FAILED(result)) return failure("No input device available: ", result);
  ComPtr<IMMDevice> device;
  result = enumerator->GetDefaultAudioEndpoint(eCapture, eConsole, device.put());
  if (FAILED(result)) return failure("No input device available: ", result);

  ComPtr<IAudioClient> client;
  result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client.put_void());
  if (FAILED(result)) return failure("Failed to get audio client: ", result);

  REFERENCE_TIME default_period = 0;
  REFERENCE_TIME minimum_period = 0;
  result = client->GetDevicePeriod(&default_period, &minimum_period);
  if (FAILED(result)) return failure("Failed to get device period: ", result);

  auto format = probe_format();
  constexpr DWORD kFlags = AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                           AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY |
                           AUDCLNT_STREAMFLAGS_EVENTCALLBACK;
  result = client->Initialize(AUDCLNT_SHAREMODE_SHARED, kFlags, minimum_period, 0,
                              reinterpret_cast<WAVEFORMATEX*>(&format), nullptr);
  if (SUCCEEDED(result)) return PermissionState::Granted;
  if (result == E_ACCESSDENIED) return PermissionState::Denied;
  return shell::make_error(describe_hresult(result));
}

}  // namespace murvel::permissions
