#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio_emitter.hpp"
#include "shell/result.hpp"
#include "spool_writer.hpp"
#include "wav_file.hpp"

namespace murvel::audio {

// What a recording's spool folder says about it.
struct SpoolManifest {
  std::string session_id;
  std::int64_t started_at = 0;  // unix milliseconds
  std::optional<std::string> user_id;
};

// A spool left behind by a recording that never finished (the app was killed or crashed).
struct InterruptedRecording {
  SpoolManifest manifest;
  std::int64_t duration_ms = 0;  // of the longer track
};

struct FinishedRecording {
  SpoolManifest manifest;
  std::filesystem::path path;
  WavSummary wav;
  std::int64_t duration_ms = 0;
};

// The spools of recordings in the local recordings folder. While a recording runs both
// captures append their chunks to "<session>.spool/microphone.pcm" and "system.pcm", so
// audio reaches the disk from the capture threads themselves, whatever the page does; the
// finish writes "<session>.wav" from them and only then removes the spool. Nothing here
// deletes audio except an explicit discard. The commands that use it run one at a time.
class RecordingSpools {
 public:
  // `now` times the captures' audio (see SpoolWriter): the steady clock, or a test's.
  RecordingSpools(AudioEmitter& mic, AudioEmitter& system,
                  SpoolWriter::Now now = &SpoolWriter::Clock::now)
      : mic_(mic), system_(system), now_(now) {}
  ~RecordingSpools();

  // Attaches a new spool to both captures. A spool still attached (a page that reloaded
  // mid-recording) is closed and left on disk as an interrupted recording.
  shell::Result<void> begin(const std::filesystem::path& folder, const SpoolManifest& manifest);
  void set_paused(bool paused);
  // Detaches the spool if it is the running one, writes the WAV and removes the spool.
  // Also finishes an interrupted recording.
  shell::Result<FinishedRecording> finish(const std::filesystem::path& folder,
                                          const std::string& session_id);
  shell::Result<void> discard(const std::filesystem::path& folder, const std::string& session_id);
  // Spool folders with a readable manifest, the running recording's left out.
  std::vector<InterruptedRecording> interrupted(const std::filesystem::path& folder) const;

 private:
  struct Active {
    std::string session_id;
    std::shared_ptr<SpoolWriter> mic;
    std::shared_ptr<SpoolWriter> system;
  };
  void detach_locked();

  AudioEmitter& mic_;
  AudioEmitter& system_;
  SpoolWriter::Now now_;
  mutable std::mutex mutex_;
  std::optional<Active> active_;
};

// Session ids name files: letters, digits, "_" and "-" only, 1 to 100 characters.
bool is_valid_session_id(const std::string& id);

}  // namespace murvel::audio
