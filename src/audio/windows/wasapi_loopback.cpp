// The system audio on Windows: WASAPI shared-mode loopback of an output endpoint, which
// the audio engine converts to 16 kHz mono float. Each wake drains every packet that is
// ready. The endpoint sends nothing while nothing plays; the capture fills those gaps.
#include <windows.h>
// The Windows headers below build on windows.h.
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <cstring>
#include <limits>

#include "audio/audio_payload.hpp"
#include "audio/capture.hpp"
#include "endpoints.hpp"
#include "mix_format.hpp"

namespace murvel::audio {
namespace {

using win::ComApartment;
using win::ComPtr;
using win::failed;

// Loopback capture with event wakes, in which the engine resamples and converts whatever the
// endpoint plays into output_format.
constexpr DWORD kLoopbackFlags = AUDCLNT_STREAMFLAGS_LOOPBACK | AUDCLNT_STREAMFLAGS_EVENTCALLBACK |
                                 AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY |
                                 AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM;
// Pins the combined value of the four flags at compile time.
static_assert(kLoopbackFlags == 0x88060000);

class WasapiLoopbackStream final : public LoopbackStream {
 public:
  // With no output chosen, opens the default console render endpoint. Otherwise it takes the given
  // index in the active render endpoints, which is the same numbering outputs() hands out.
  shell::Result<void> open(OutputChoice output) {
    auto enumerator = win::device_enumerator();
    if (!enumerator) return shell::make_error(enumerator.error());

    ComPtr<IMMDevice> device;
    if (!output) {
      HRESULT result = (*enumerator)->GetDefaultAudioEndpoint(eRender, eConsole, device.put());
      if (FAILED(result)) return shell::make_error(failed("Finding the default output", result));
    } else {
      // The range is checked before the cast. For example, 4294967296 is one past UINT's maximum,
      // and would otherwise wrap to 0 and pick the first output.
      if (*output > std::numeric_limits<UINT>::max())
        return shell::make_error("The output index is out of range");
      ComPtr<IMMDeviceCollection> endpoints;
      HRESULT result =
          (*enumerator)->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, endpoints.put());
      if (FAILED(result)) return shell::make_error(failed("Enumerating the outputs", result));
      result = endpoints->Item(static_cast<UINT>(*output), device.put());
      if (FAILED(result)) return shell::make_error(failed("Finding the output", result));
    }

    HRESULT result =
        device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client_.put_void());
    if (FAILED(result)) return shell::make_error(failed("Activating the audio client", result));
    REFERENCE_TIME default_period = 0, minimum_period = 0;
    // The minimum period is passed as the buffer duration below, keeping the loopback buffer as
    // short as the device allows.
    result = client_->GetDevicePeriod(&default_period, &minimum_period);
    if (FAILED(result)) return shell::make_error(failed("Reading the device period", result));
    auto format = win::output_format();
    result = client_->Initialize(AUDCLNT_SHAREMODE_SHARED, kLoopbackFlags, minimum_period, 0,
                                 reinterpret_cast<WAVEFORMATEX*>(&format), nullptr);
    if (FAILED(result)) return shell::make_error(failed("Initializing the loopback", result));
    if (!event_.get())
      return shell::make_error(failed("Creating the event", HRESULT_FROM_WIN32(GetLastError())));
    result = client_->SetEventHandle(event_.get());
    if (FAILED(result)) return shell::make_error(failed("Setting the event", result));
    result = client_->GetService(__uuidof(IAudioCaptureClient), capture_.put_void());
    if (FAILED(result)) return shell::make_error(failed("Getting the capture client", result));
    // Capture begins inside open, so a stream returned from open is already running.
    result = client_->Start();
    if (FAILED(result)) return shell::make_error(failed("Starting the loopback", result));
    return {};
  }

  // Stops only a client that was activated; the members then go in reverse order, leaving the
  // apartment last.
  ~WasapiLoopbackStream() override {
    if (client_) client_->Stop();
  }

  // Waits up to wait for the event, then drains every ready packet. A time-out is not an error and
  // may return no packets.
  LoopbackRead read(std::chrono::milliseconds wait) override {
    LoopbackRead read;
    DWORD woke = WaitForSingleObject(event_.get(), static_cast<DWORD>(wait.count()));
    if (woke == WAIT_FAILED) {
      read.error = failed("Waiting for audio", HRESULT_FROM_WIN32(GetLastError()));
      return read;
    }
    // Drained after a time-out too: loopback streams of older Windows releases never
    // signal their event.
    for (;;) {
      UINT32 pending = 0;
      HRESULT result = capture_->GetNextPacketSize(&pending);
      // Breaks only on a successful zero. A failed size query skips GetBuffer and falls to the
      // error branch with its HRESULT.
      if (SUCCEEDED(result) && pending == 0) break;
      BYTE* data = nullptr;
      UINT32 frames = 0;
      DWORD flags = 0;
      UINT64 position = 0;
      if (SUCCEEDED(result))
        result = capture_->GetBuffer(&data, &frames, &flags, &position, nullptr);
      if (FAILED(result)) {
        read.error = failed("Reading a packet", result);
        // Only a lost device ends the stream; other failures keep ended false. Packets read before
        // the failure are still returned.
        read.ended = result == AUDCLNT_E_DEVICE_INVALIDATED;
        break;
      }
      // The vector starts zeroed, so a silent packet is handed on as zeros without copying.
      LoopbackPacket packet{position, std::vector<float>(frames, 0.0f)};
      if (!(flags & AUDCLNT_BUFFERFLAGS_SILENT))
        std::memcpy(packet.samples.data(), data, frames * sizeof(float));
      capture_->ReleaseBuffer(frames);
      // Empty packets are dropped, but their buffers are still released.
      if (frames > 0) read.packets.push_back(std::move(packet));
    }
    return read;
  }

  bool pauses_in_silence() const override { return true; }

 private:
  // First member: the apartment outlives the objects below.
  ComApartment apartment_;
  ComPtr<IAudioClient> client_;
  ComPtr<IAudioCaptureClient> capture_;
  win::EventHandle event_;
};

class WasapiLoopbackBackend final : public LoopbackBackend {
 public:
  // Every step answers at once; only a stop before the open begins is worth heeding.
  shell::Result<std::unique_ptr<LoopbackStream>> open(OutputChoice output,
                                                      std::stop_token stop) override {
    // Checked once, since the open itself does not block.
    if (stop.stop_requested()) return shell::make_error("The capture was stopped");
    auto stream = std::make_unique<WasapiLoopbackStream>();
    if (auto opened = stream->open(output); !opened) return shell::make_error(opened.error());
    return std::unique_ptr<LoopbackStream>(std::move(stream));
  }

  // Lists active render endpoints with their enumeration index. Endpoints without a readable name
  // are left out, but the others keep their own index, so each number still matches open's Item
  // call.
  shell::Result<std::vector<OutputEndpoint>> outputs() override {
    ComApartment apartment;
    auto enumerator = win::device_enumerator();
    if (!enumerator) return shell::make_error("Failed to enumerate devices: " + enumerator.error());
    ComPtr<IMMDeviceCollection> endpoints;
    HRESULT result =
        (*enumerator)->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, endpoints.put());
    if (FAILED(result))
      return shell::make_error("Failed to enumerate devices: " + win::describe_hresult(result));
    UINT count = 0;
    result = endpoints->GetCount(&count);
    if (FAILED(result))
      return shell::make_error("Failed to get device count: " + win::describe_hresult(result));
    std::vector<OutputEndpoint> list;
    for (UINT i = 0; i < count; ++i) {
      ComPtr<IMMDevice> device;
      if (FAILED(endpoints->Item(i, device.put()))) continue;
      if (auto name = win::friendly_name(device.get())) list.push_back({i, *name});
    }
    return list;
  }

  // The name of the console-role default output, or none when any step fails.
  std::optional<std::string> default_output_name() override {
    ComApartment apartment;
    auto enumerator = win::device_enumerator();
    if (!enumerator) return std::nullopt;
    ComPtr<IMMDevice> device;
    if (FAILED((*enumerator)->GetDefaultAudioEndpoint(eRender, eConsole, device.put())))
      return std::nullopt;
    return win::friendly_name(device.get());
  }
};

}  // namespace

std::unique_ptr<LoopbackBackend> make_loopback_backend() {
  return std::make_unique<WasapiLoopbackBackend>();
}

}  // namespace murvel::audio
