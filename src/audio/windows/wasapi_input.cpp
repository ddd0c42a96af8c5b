// Microphones on Windows: WASAPI shared-mode capture endpoints, read event-driven in the
// endpoint's own mix format on a thread of the stream's own.
#include <windows.h>
// The Windows headers below build on windows.h.
#include <audioclient.h>
#include <mmdeviceapi.h>

#include <thread>
#include <vector>

#include "audio/microphone.hpp"
#include "endpoints.hpp"
#include "mix_format.hpp"
#include "shell/stop_signal.hpp"

namespace murvel::audio {
namespace {

using win::ComApartment;
using win::ComPtr;
using win::CoTaskMem;
using win::failed;

// How long the stream thread waits for a buffer before it looks at the stop flag again.
constexpr DWORD kWaitMs = 100;

// A new enumerator is made on each call, so the caller's thread must already be inside a COM
// apartment.
shell::Result<ComPtr<IMMDevice>> device_by_id(const std::wstring& id) {
  auto enumerator = win::device_enumerator();
  if (!enumerator) return shell::make_error(enumerator.error());
  ComPtr<IMMDevice> device;
  HRESULT result = (*enumerator)->GetDevice(id.c_str(), device.put());
  if (FAILED(result)) return shell::make_error(failed("Finding the microphone", result));
  return device;
}

// The endpoint's audio client, with its shared-mode mix format read into `mix`.
shell::Result<ComPtr<IAudioClient>> activate_client(const std::wstring& id,
                                                    CoTaskMem<WAVEFORMATEX>& mix) {
  // mix is filled only once activation succeeds; on any earlier failure it stays empty and the
  // error returns.
  auto device = device_by_id(id);
  if (!device) return shell::make_error(device.error());
  ComPtr<IAudioClient> client;
  HRESULT result =
      (*device)->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client.put_void());
  if (FAILED(result)) return shell::make_error(failed("Activating the audio client", result));
  result = client->GetMixFormat(mix.put());
  if (FAILED(result)) return shell::make_error(failed("Reading the mix format", result));
  return client;
}

// Returns an empty string when GetId fails or hands back null.
std::wstring id_of(IMMDevice* device) {
  CoTaskMem<wchar_t> id;
  if (FAILED(device->GetId(id.put())) || !id.get()) return {};
  return id.get();
}

// The stream's thread opens the endpoint, waits for play(), then captures until the
// stream is destroyed. The COM objects live and die on that thread.
class WasapiInputStream final : public InputStream {
 public:
  // The thread starts as soon as the body runs. By then every member run touches is initialised,
  // since thread_ is declared last. The thread gets its own copy of the id.
  WasapiInputStream(std::wstring id, InputConfig config, InputDataCallback on_data,
                    InputErrorCallback on_error)
      : on_data_(std::move(on_data)), on_error_(std::move(on_error)) {
    thread_ = std::jthread([this, id = std::move(id), config] { run(id, config); });
  }

  // Stops and joins the thread; no callback runs after.
  ~WasapiInputStream() override {
    // Run's wait for play returns false once a stop is requested, so a stream that was never
    // played still ends, and the join does not hang.
    stop_.request_stop();
    thread_.join();
  }

  // The outcome of the build, once the thread knows it.
  shell::Result<void> built() {
    // Called by build_stream before the stream is handed out, so callers never hold a stream whose
    // open failed.
    auto lock = stop_.lock();
    stop_.wait(lock, [this] { return built_.has_value(); });
    return *built_;
  }

  // A second call finds started_ already set, returns the same outcome at once, and never starts
  // the client twice.
  shell::Result<void> play() override {
    auto lock = stop_.lock();
    play_asked_ = true;
    stop_.notify();
    stop_.wait(lock, [this] { return started_.has_value(); });
    return *started_;
  }

 private:
  // The slot is filled under the lock, and waiters are woken after the lock is released.
  void report(std::optional<shell::Result<void>>& slot, shell::Result<void> outcome) {
    {
      auto lock = stop_.lock();
      slot = std::move(outcome);
    }
    stop_.notify();
  }

  // The apartment is declared first, so the COM objects after it are released before it ends.
  void run(const std::wstring& id, InputConfig config) {
    ComApartment apartment;
    ComPtr<IAudioClient> client;
    ComPtr<IAudioCaptureClient> capture;
    win::EventHandle event;
    std::size_t frame_bytes = 0;
    // On failure the error goes to built_ and the thread ends; build_stream then returns that
    // error.
    if (auto opened = open(id, config, client, capture, event, frame_bytes); !opened) {
      report(built_, opened);
      return;
    }
    report(built_, {});

    {
      auto lock = stop_.lock();
      // A stop before play leaves without starting the client.
      if (!stop_.wait(lock, [this] { return play_asked_; })) return;
    }
    HRESULT result = client->Start();
    // started_ is filled on both outcomes, so play() never waits forever.
    report(started_, SUCCEEDED(result) ? shell::Result<void>()
                                       : shell::make_error(failed("Starting the capture", result)));
    if (FAILED(result)) return;

    // Reused across packets, so a run of silent packets only reallocates when it grows.
    std::vector<std::uint8_t> silence;
    while (!stop_.stop_requested()) {
      // A time-out drains as well, in case a signal was missed.
      if (WaitForSingleObject(event.get(), kWaitMs) == WAIT_FAILED) {
        on_error_(failed("Waiting for the microphone", HRESULT_FROM_WIN32(GetLastError())));
        break;
      }
      if (auto drained = drain(capture.get(), frame_bytes, silence); !drained) {
        // The device is gone or broken: say so once and read no more.
        on_error_(drained.error());
        break;
      }
    }
    // Reached after a stop, a failed wait or a failed drain alike.
    client->Stop();
  }

  // The mix format is read again and must still equal the config the caller chose, normally the
  // one from default_config. The bytes are handed on unconverted, so a changed format would be
  // misread.
  shell::Result<void> open(const std::wstring& id, const InputConfig& config,
                           ComPtr<IAudioClient>& client, ComPtr<IAudioCaptureClient>& capture,
                           win::EventHandle& event, std::size_t& frame_bytes) {
    CoTaskMem<WAVEFORMATEX> mix;
    auto activated = activate_client(id, mix);
    if (!activated) return shell::make_error(activated.error());
    client = std::move(*activated);
    auto current = win::config_of(*mix.get());
    if (current.channels != config.channels || current.sample_rate != config.sample_rate ||
        current.format != config.format) {
      return shell::make_error("The microphone's format changed");
    }
    // Bytes per frame across all channels, for example 8 for stereo 32-bit float.
    frame_bytes = mix.get()->nBlockAlign;
    // Zero duration and period leave the shared-mode engine to pick its defaults; event callback
    // means the event below is signalled when data is ready.
    HRESULT result = client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                        0, 0, mix.get(), nullptr);
    if (FAILED(result)) return shell::make_error(failed("Initializing the capture", result));
    // A null handle means the event could not be made, and GetLastError gives the cause.
    if (!event.get())
      return shell::make_error(failed("Creating the event", HRESULT_FROM_WIN32(GetLastError())));
    result = client->SetEventHandle(event.get());
    if (FAILED(result)) return shell::make_error(failed("Setting the event", result));
    result = client->GetService(__uuidof(IAudioCaptureClient), capture.put_void());
    if (FAILED(result)) return shell::make_error(failed("Getting the capture client", result));
    return {};
  }

  // Hands every ready packet to the data callback.
  shell::Result<void> drain(IAudioCaptureClient* capture, std::size_t frame_bytes,
                            std::vector<std::uint8_t>& silence) {
    // Loops until no packet is waiting, so a single wake can deliver several packets.
    for (;;) {
      UINT32 pending = 0;
      HRESULT result = capture->GetNextPacketSize(&pending);
      if (FAILED(result)) return shell::make_error(failed("Reading the microphone", result));
      if (pending == 0) return {};
      BYTE* data = nullptr;
      UINT32 frames = 0;
      DWORD flags = 0;
      result = capture->GetBuffer(&data, &frames, &flags, nullptr, nullptr);
      if (FAILED(result)) return shell::make_error(failed("Reading the microphone", result));
      // For example, 480 frames × 8 bytes gives 3840 bytes.
      std::size_t size = frames * frame_bytes;
      // A silent packet's data must be read as zeros, so a zero-filled buffer of the same size is
      // handed on instead.
      if (flags & AUDCLNT_BUFFERFLAGS_SILENT) {
        silence.assign(size, 0);
        on_data_({silence.data(), size});
      } else if (size > 0) {
        on_data_({data, size});
      }
      // Each packet is released with exactly the frame count GetBuffer reported.
      capture->ReleaseBuffer(frames);
    }
  }

  InputDataCallback on_data_;
  InputErrorCallback on_error_;
  shell::StopSignal stop_;
  // Written only by run through report and read under stop_'s lock; each stays empty until its
  // outcome is known.
  std::optional<shell::Result<void>> built_, started_;
  // Set by play() under the lock; run waits on it before starting.
  bool play_asked_ = false;
  // Last member: the thread stops before anything above goes.
  std::jthread thread_;
};

// Holds an endpoint id and its display name. Each call opens its own COM apartment, so any thread
// may use the device.
class WasapiInputDevice final : public InputDevice {
 public:
  WasapiInputDevice(std::wstring id, std::optional<std::string> name)
      : id_(std::move(id)), name_(std::move(name)) {}

  std::optional<std::string> name() const override { return name_; }

  // Activates a client only to read its mix format; the client is released on return.
  shell::Result<InputConfig> default_config() const override {
    ComApartment apartment;
    CoTaskMem<WAVEFORMATEX> mix;
    if (auto client = activate_client(id_, mix); !client) return shell::make_error(client.error());
    return win::config_of(*mix.get());
  }

  shell::Result<std::unique_ptr<InputStream>> build_stream(
      const InputConfig& config, InputDataCallback on_data,
      InputErrorCallback on_error) const override {
    // Constructing the stream starts a std::jthread, which throws system_error if the thread
    // cannot be created.
    std::unique_ptr<WasapiInputStream> stream;
    try {
      stream =
          std::make_unique<WasapiInputStream>(id_, config, std::move(on_data), std::move(on_error));
    } catch (const std::system_error& error) {
      return shell::make_error(std::string("the capture thread could not start: ") + error.what());
    }
    // On failure the stream is destroyed here, and its destructor joins the finished thread.
    if (auto built = stream->built(); !built) return shell::make_error(built.error());
    return std::unique_ptr<InputStream>(std::move(stream));
  }

 private:
  std::wstring id_;
  std::optional<std::string> name_;
};

class WasapiInputBackend final : public InputBackend {
 public:
  // Only active capture endpoints are listed; an item that cannot be fetched is skipped.
  shell::Result<std::vector<InputDevicePtr>> input_devices() override {
    ComApartment apartment;
    auto enumerator = win::device_enumerator();
    if (!enumerator) return shell::make_error(enumerator.error());
    ComPtr<IMMDeviceCollection> endpoints;
    HRESULT result =
        (*enumerator)->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, endpoints.put());
    if (FAILED(result)) return shell::make_error(failed("Enumerating the microphones", result));
    UINT count = 0;
    result = endpoints->GetCount(&count);
    if (FAILED(result)) return shell::make_error(failed("Counting the microphones", result));
    std::vector<InputDevicePtr> devices;
    for (UINT i = 0; i < count; ++i) {
      ComPtr<IMMDevice> device;
      if (FAILED(endpoints->Item(i, device.put()))) continue;
      devices.push_back(std::make_shared<WasapiInputDevice>(id_of(device.get()),
                                                            win::friendly_name(device.get())));
    }
    return devices;
  }

  // The console-role default capture endpoint, or null when no enumerator or default can be had.
  InputDevicePtr default_input_device() override {
    ComApartment apartment;
    auto enumerator = win::device_enumerator();
    if (!enumerator) return nullptr;
    ComPtr<IMMDevice> device;
    if (FAILED((*enumerator)->GetDefaultAudioEndpoint(eCapture, eConsole, device.put())))
      return nullptr;
    return std::make_shared<WasapiInputDevice>(id_of(device.get()),
                                               win::friendly_name(device.get()));
  }
};

}  // namespace

std::unique_ptr<InputBackend> make_input_backend() {
  return std::make_unique<WasapiInputBackend>();
}

}  // namespace murvel::audio
