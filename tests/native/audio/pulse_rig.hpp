#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A private PulseAudio server for the tests, started with scripts/pulse-rig.sh in a folder
// of its own: "speakers", a null sink that is the default output, and "virtual_mic", the
// default source, which hears what plays into the null sink "mic_feed". This process's
// PulseAudio clients, and the tools it starts, are pointed at it; the destructor stops it
// and removes its folder.
class PulseRig {
 public:
  PulseRig();
  ~PulseRig();
  PulseRig(const PulseRig&) = delete;
  PulseRig& operator=(const PulseRig&) = delete;

  // Empty when the server runs; otherwise why it does not.
  const std::string& failure() const { return failure_; }

  // Runs a PulseAudio tool (pactl, paplay) to its end; true when it succeeded.
  bool run(const std::vector<std::string>& args) const;

  // A tone made with sox: 48 kHz stereo WAV at half scale.
  std::filesystem::path tone(double frequency, double seconds) const;

  // Plays a file into a sink until it ends or the playback is destroyed.
  class Playback {
   public:
    explicit Playback(pid_t pid) : pid_(pid) {}
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

   private:
    pid_t pid_;
  };
  Playback play(const std::filesystem::path& file, const std::string& sink) const;

  // The virtual microphone, as the list of microphones names it.
  static constexpr const char* kMicName = "Remapped Monitor of Null Output";
  // Takes the virtual microphone away, as an unplugged device, and brings it back.
  bool unplug_mic() const;
  bool plug_mic() const;

 private:
  std::filesystem::path dir_;
  std::string failure_;
};

}  // namespace testing_support
