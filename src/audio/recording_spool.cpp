/*
 * Keeps each recording's audio in a "<session>.spool" folder, which holds a JSON manifest and one
 * raw track per capture. It attaches the running folder's writers to the two emitters, and later
 * turns a spool into "<session>.wav" or deletes it. begin writes the manifest before opening the
 * writers, so any folder with tracks can be read back. finish and discard detach the spool first
 * when it is the running one, and interrupted scans the folder for every other spool. Every
 * RecordingSpools method takes mutex_ around active_, the state they share.
 */
#include "recording_spool.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace murvel::audio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpoolSuffix = ".spool";
constexpr const char* kMicFile = "microphone.pcm";
constexpr const char* kSystemFile = "system.pcm";
constexpr const char* kManifestFile = "recording.json";

// Every caller validates the id first, and since it holds no dots or slashes, the result is a
// direct child of folder.
fs::path spool_dir(const fs::path& folder, const std::string& session_id) {
  return folder / (session_id + kSpoolSuffix);
}

// A missing file, malformed JSON (parsing with exceptions off gives a non-object) or a missing,
// mistyped or invalid sessionId all yield nullopt. startedAt and userId keep their defaults when
// absent or mistyped.
std::optional<SpoolManifest> read_manifest(const fs::path& dir) {
  std::ifstream in(dir / kManifestFile);
  if (!in) return std::nullopt;
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || !json.contains("sessionId") || !json["sessionId"].is_string())
    return std::nullopt;
  SpoolManifest manifest;
  manifest.session_id = json["sessionId"].get<std::string>();
  if (!is_valid_session_id(manifest.session_id)) return std::nullopt;
  if (json.contains("startedAt") && json["startedAt"].is_number_integer())
    manifest.started_at = json["startedAt"].get<std::int64_t>();
  if (json.contains("userId") && json["userId"].is_string())
    manifest.user_id = json["userId"].get<std::string>();
  return manifest;
}

bool write_manifest(const fs::path& dir, const SpoolManifest& manifest) {
  // A missing userId is written as JSON null, which read_manifest treats as absent.
  nlohmann::json json{{"sessionId", manifest.session_id}, {"startedAt", manifest.started_at}};
  json["userId"] = manifest.user_id ? nlohmann::json(*manifest.user_id) : nlohmann::json(nullptr);
  std::ofstream out(dir / kManifestFile, std::ios::trunc);
  out << json.dump();
  out.flush();
  // The stream's state after the flush reports a failed open or write.
  return static_cast<bool>(out);
}

// The longer track's byte count is taken at two bytes per frame and divided by kWavRate. For
// example, 320000 bytes at a rate of 16000 give 160000 frames, or 10000 ms. A track that cannot be
// sized counts as zero.
std::int64_t duration_of(const fs::path& dir) {
  std::error_code error;
  std::uintmax_t longest = 0;
  for (const char* name : {kMicFile, kSystemFile}) {
    auto size = fs::file_size(dir / name, error);
    if (!error) longest = std::max(longest, size);
  }
  return static_cast<std::int64_t>(longest / 2 * 1000 / kWavRate);
}

}  // namespace

// Empty ids, ids over 100 characters, and any byte outside ASCII letters, digits, '_' and '-' are
// refused, so an id can only form a single plain file name.
bool is_valid_session_id(const std::string& id) {
  if (id.empty() || id.size() > 100) return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Closes the running spool but leaves its folder on disk, so it is listed as interrupted later.
RecordingSpools::~RecordingSpools() {
  std::lock_guard lock(mutex_);
  detach_locked();
}

// The caller holds mutex_. This is a no-op when nothing is attached, so every caller may use it
// unconditionally.
void RecordingSpools::detach_locked() {
  if (!active_) return;
  mic_.set_spool(nullptr);
  system_.set_spool(nullptr);
  active_->mic->close();
  active_->system->close();
  active_.reset();
}

shell::Result<void> RecordingSpools::begin(const fs::path& folder, const SpoolManifest& manifest) {
  if (!is_valid_session_id(manifest.session_id)) return shell::make_error("Invalid session id");
  std::lock_guard lock(mutex_);
  // The previous spool is detached even if this begin then fails, leaving no recording attached.
  detach_locked();
  auto dir = spool_dir(folder, manifest.session_id);
  std::error_code error;
  // Refusing an existing folder keeps a new recording from mixing with, or truncating, an older
  // spool.
  if (fs::exists(dir, error))
    return shell::make_error("A recording with this session id exists already");
  fs::create_directories(dir, error);
  if (error) return shell::make_error("Failed to create " + dir.string() + ": " + error.message());
  if (!write_manifest(dir, manifest))
    return shell::make_error("Failed to write " + (dir / kManifestFile).string());
  // Both writers share one start time, so the two tracks are timed from the same instant.
  auto began = now_();
  auto mic = SpoolWriter::open(dir / kMicFile, began, now_);
  if (!mic) return shell::make_error(mic.error());
  auto system = SpoolWriter::open(dir / kSystemFile, began, now_);
  // If this writer fails, the folder keeps its manifest and is later listed as interrupted.
  if (!system) return shell::make_error(system.error());
  active_ = Active{manifest.session_id, std::move(*mic), std::move(*system)};
  mic_.set_spool(active_->mic);
  system_.set_spool(active_->system);
  return {};
}

void RecordingSpools::set_paused(bool paused) {
  std::lock_guard lock(mutex_);
  if (!active_) return;
  active_->mic->set_paused(paused);
  active_->system->set_paused(paused);
}

shell::Result<FinishedRecording> RecordingSpools::finish(const fs::path& folder,
                                                         const std::string& session_id) {
  if (!is_valid_session_id(session_id)) return shell::make_error("Invalid session id");
  std::lock_guard lock(mutex_);
  // Only the running session is detached; any other id is finished from its folder as an
  // interrupted recording.
  if (active_ && active_->session_id == session_id) detach_locked();
  auto dir = spool_dir(folder, session_id);
  auto manifest = read_manifest(dir);
  // The manifest's own id must match too, since the folder name alone is not proof.
  if (!manifest || manifest->session_id != session_id)
    return shell::make_error("No recording " + session_id);
  FinishedRecording finished;
  finished.manifest = *manifest;
  finished.path = folder / (session_id + ".wav");
  auto wav = write_recording_wav(dir / kMicFile, dir / kSystemFile, finished.path);
  // On failure the spool stays on disk, so the finish can be tried again.
  if (!wav) return shell::make_error(wav.error());
  finished.wav = *wav;
  // For example, 480000 frames at a rate of 16000 give 30000 ms.
  finished.duration_ms = static_cast<std::int64_t>(wav->frames * 1000 / kWavRate);
  // The WAV holds everything the spool did; left behind, the spool would come back as a
  // second copy at the next start.
  std::error_code error;
  // A failed removal is not reported, since the WAV is already complete.
  fs::remove_all(dir, error);
  return finished;
}

shell::Result<void> RecordingSpools::discard(const fs::path& folder,
                                             const std::string& session_id) {
  if (!is_valid_session_id(session_id)) return shell::make_error("Invalid session id");
  std::lock_guard lock(mutex_);
  if (active_ && active_->session_id == session_id) detach_locked();
  std::error_code error;
  // remove_all on a missing folder removes nothing and reports no error, so discarding an unknown
  // id succeeds.
  fs::remove_all(spool_dir(folder, session_id), error);
  if (error) return shell::make_error("Failed to remove the recording's audio: " + error.message());
  return {};
}

std::vector<InterruptedRecording> RecordingSpools::interrupted(const fs::path& folder) const {
  std::lock_guard lock(mutex_);
  std::vector<InterruptedRecording> found;
  std::error_code error;
  // A folder that cannot be opened, or an iteration error, ends the scan with what was found so
  // far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto& path = it->path();
    if (path.extension() != kSpoolSuffix || !it->is_directory(error)) continue;
    auto manifest = read_manifest(path);
    // The folder name must match the manifest's id, because finish and discard locate a spool by
    // that id.
    if (!manifest || path.filename() != manifest->session_id + kSpoolSuffix) continue;
    if (active_ && active_->session_id == manifest->session_id) continue;
    found.push_back({*manifest, duration_of(path)});
  }
  // Oldest first; a manifest without startedAt sorts as 0, and ties come out in no set order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.manifest.started_at < b.manifest.started_at;
  });
  return found;
}

}  // namespace murvel::audio
