/*
 * Asks whether the app may use the microphone by setting up a capture client on the default input
 * endpoint without ever starting it. The COM calls run in order: enumerator, default capture
 * endpoint, IAudioClient, device period, then Initialize with the app's audio format. Each failing
 * step before Initialize returns an error text naming that step, and only Initialize's result is
 * turned into a permission state.
 */
#include "wasapi_microphone_probe.hpp"

// clang-format off
#include <windows.h>  // first: the other Win32 headers need its types
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
// clang-format on

#include "audio/windows/mix_format.hpp"
#include "platform/windows/com.hpp"
#include "platform/windows/win32_text.hpp"

namespace murvel::permissions {

using namespace murvel::win;
namespace {

shell::Error failure(const char* prefix, HRESULT result) {
  return shell::make_error(std::string(prefix) + describe_hresult(result));
}

}  // namespace

shell::Result<PermissionState> WasapiMicrophoneProbe::probe() {
  // Declared before the ComPtrs, so they are destroyed first and release their objects before the
  // apartment is left.
  ComApartment apartment(COINIT_MULTITHREADED);

  ComPtr<IMMDeviceEnumerator> enumerator;
  HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                    __uuidof(IMMDeviceEnumerator), enumerator.put_void());
  // A failure to create the enumerator shares the no-device prefix with a missing endpoint, so
  // callers see one kind of error for both.
  if (FAILED(result)) return failure("No input device available: ", result);
  ComPtr<IMMDevice> device;
  result = enumerator->GetDefaultAudioEndpoint(eCapture, eConsole, device.put());
  if (FAILED(result)) return failure("No input device available: ", result);

  ComPtr<IAudioClient> client;
  result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client.put_void());
  if (FAILED(result)) return failure("Failed to get audio client: ", result);

  // The minimum period becomes the buffer duration passed to Initialize.
  REFERENCE_TIME default_period = 0;
  REFERENCE_TIME minimum_period = 0;
  result = client->GetDevicePeriod(&default_period, &minimum_period);
  if (FAILED(result)) return failure("Failed to get device period: ", result);

  // The client is initialised with the app's format; AUTOCONVERTPCM lets shared mode accept one
  // that differs from the engine's mix format, and no event handle is set because the client is
  // never started.
  auto format = audio::win::output_format();
  constexpr DWORD kFlags = AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                           AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY |
                           AUDCLNT_STREAMFLAGS_EVENTCALLBACK;
  // Periodicity must be 0 in shared mode; this call's result alone decides between granted and
  // denied.
  result = client->Initialize(AUDCLNT_SHAREMODE_SHARED, kFlags, minimum_period, 0,
                              reinterpret_cast<WAVEFORMATEX*>(&format), nullptr);
  if (SUCCEEDED(result)) return PermissionState::Granted;
  if (result == E_ACCESSDENIED) return PermissionState::Denied;
  // Any other failure becomes an error, not a state, so a caller cannot take it for a denial.
  return shell::make_error(describe_hresult(result));
}

}  // namespace murvel::permissions
