/*
 * Runs the updater plugin's two commands, each on a spawned task, sharing one State created at
 * initialize. check parses the installed version, looks for a newer release and stores it under a
 * fresh rid, which it returns with the manifest's details. download_and_install takes that rid and
 * parses the build's signature. It then downloads the build into memory while sending progress
 * events to the calling window, and verifies it against the configured key before install_program
 * replaces the program. A mutex guards the rid map, and an atomic flag allows one installation at
 * a time.
 */
#include "updater_plugin.hpp"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "../plugin_args.hpp"
#include "http_download.hpp"
#include "installer.hpp"
#include "minisign.hpp"
#include "release_check.hpp"
#include "shell/app_handle.hpp"
#include "shell/context.hpp"

namespace shell::plugins {

using updater::AvailableRelease;

namespace {

// Updates are held in memory until verified, so nothing unverified is ever written
// beside the program; this bounds what a hostile server can make us hold.
constexpr std::size_t kMaxUpdateBytes = 512u * 1024 * 1024;
// Progress is reported in steps of at least this much, so a large download does not
// flood the page with an event per network read.
constexpr std::uint64_t kProgressStep = 64 * 1024;

// Reports one download's progress to the window that asked for it.
class ProgressReporter {
 public:
  ProgressReporter(AppPtr app, std::string label, std::string event)
      : app_(std::move(app)), label_(std::move(label)), event_(std::move(event)) {}

  void started(std::optional<std::uint64_t> content_length) {
    nlohmann::json data = nlohmann::json::object();
    if (content_length) data["contentLength"] = *content_length;
    send({{"event", "Started"}, {"data", data}});
  }
  void received(std::size_t length) {
    // Reads of 40 KiB and then 30 KiB send one Progress of 71680 bytes after the second read.
    // Whatever stays under 64 KiB goes out in finished.
    pending_ += length;
    if (pending_ >= kProgressStep) flush();
  }
  void finished() {
    flush();
    send({{"event", "Finished"}});
  }

 private:
  void flush() {
    // An empty flush sends nothing, so finished right after a full step adds no zero-length
    // Progress.
    if (pending_ == 0) return;
    send({{"event", "Progress"}, {"data", {{"chunkLength", pending_}}}});
    pending_ = 0;
  }
  // A window closed meanwhile does not stop the installation.
  void send(const nlohmann::json& payload) { (void)app_->emit_to(label_, event_, payload); }

  AppPtr app_;
  std::string label_;
  std::string event_;
  std::uint64_t pending_ = 0;
};

}  // namespace

struct UpdaterPlugin::State {
  State(std::filesystem::path program, updater::UpdaterSettings settings,
        Result<updater::minisign::PublicKey> key)
      : program(std::move(program)), settings(std::move(settings)), key(std::move(key)) {}

  std::filesystem::path program;
  updater::UpdaterSettings settings;
  // Kept as read, so a bad key fails each check with its reason instead of the start.
  Result<updater::minisign::PublicKey> key;
  std::atomic<bool> installing{false};

  std::mutex mutex;
  // An entry stays until its installation succeeds, so a failed one keeps its rid for a retry.
  std::map<std::int64_t, AvailableRelease> found;  // by rid
  std::int64_t next_rid = 1;

  std::int64_t remember(const AvailableRelease& release) {
    std::lock_guard lock(mutex);
    found.emplace(next_rid, release);
    // Rids start at 1 and only grow, so none is handed out twice.
    return next_rid++;
  }
  std::optional<AvailableRelease> lookup(std::int64_t rid) {
    std::lock_guard lock(mutex);
    auto it = found.find(rid);
    if (it == found.end()) return std::nullopt;
    // A copy is returned so the caller can use it outside the lock.
    return it->second;
  }
  void forget(std::int64_t rid) {
    std::lock_guard lock(mutex);
    found.erase(rid);
  }
};

namespace {

using State = UpdaterPlugin::State;

Result<updater::minisign::PublicKey> usable_key(const State& state) {
  if (!state.key) {
    return make_error("the update public key is not a valid minisign public key: " +
                      state.key.error());
  }
  return state.key;
}

Result<nlohmann::ordered_json> check(State& state, const std::string& current_version) {
  // A bad key fails the check before any request, so a check never offers an update that could not
  // be verified.
  if (auto key = usable_key(state); !key) return make_error(key.error());
  auto installed = updater::parse_semantic_version(current_version);
  if (!installed)
    return make_error("the installed version is not a semantic version: " + current_version);
  auto release = updater::find_newer_release(state.settings, *installed);
  if (!release) return make_error(release.error());
  if (!*release) return nlohmann::ordered_json(nullptr);

  const auto& manifest = (*release)->manifest;
  nlohmann::ordered_json answer;
  // Each check that finds a release stores a new copy under a new rid, even when the release is
  // the same.
  answer["rid"] = state.remember(**release);
  answer["currentVersion"] = current_version;
  answer["version"] = manifest.version;
  if (manifest.pub_date) answer["date"] = *manifest.pub_date;
  if (manifest.notes) answer["body"] = *manifest.notes;
  answer["rawJson"] = manifest.raw;
  return answer;
}

Result<void> download_and_install(State& state, std::int64_t rid, ProgressReporter& progress) {
  auto release = state.lookup(rid);
  if (!release)
    return make_error("there is no update " + std::to_string(rid) + "; check for updates again");
  auto key = usable_key(state);
  if (!key) return make_error(key.error());
  // A signature that cannot even be read is refused before anything is downloaded.
  auto signature = updater::minisign::parse_signature(release->build.signature);
  if (!signature) return make_error(signature.error());

  auto body = updater::http_download(
      release->build.url, {kMaxUpdateBytes, 0},
      {[&](std::optional<std::uint64_t> length) { progress.started(length); },
       [&](std::size_t length) { progress.received(length); }});
  if (!body) return make_error(body.error());
  progress.finished();

  if (auto verified = updater::minisign::verify(*key, *signature, body->bytes); !verified) {
    return make_error("the update was refused: " + verified.error());
  }
  auto program = state.program.empty() ? updater::installed_program()
                                       : Result<std::filesystem::path>(state.program);
  if (!program) return make_error(program.error());
  if (auto installed = updater::install_program(*program, body->bytes); !installed) {
    return make_error(installed.error());
  }
  // The rid is dropped only after install_program succeeds, so any earlier failure can be retried
  // with the same rid.
  state.forget(rid);
  return {};
}

Result<std::int64_t> rid_arg(const Invocation& call) {
  auto rid = number_arg(call, "rid");
  if (!rid) return make_error(rid.error());
  // Beyond 2^53 a number no longer names one integer.
  if (*rid != std::floor(*rid) || *rid < 1 || *rid > 9007199254740992.0)
    return make_error("invalid value for key rid, expected an update id");
  return static_cast<std::int64_t>(*rid);
}

}  // namespace

std::string update_progress_event(std::int64_t rid) {
  return "updater://progress/" + std::to_string(rid);
}

UpdaterPlugin::UpdaterPlugin(std::filesystem::path program) : program_(std::move(program)) {}

UpdaterPlugin::~UpdaterPlugin() = default;

Result<void> UpdaterPlugin::initialize(const std::shared_ptr<AppHandle>&,
                                       const nlohmann::json& config) {
  auto settings = updater::parse_updater_settings(config);
  if (!settings) return make_error(settings.error());
  auto key = updater::minisign::parse_public_key(settings->pubkey);
  // Every command dereferences state_, so commands depend on initialize having succeeded.
  state_ = std::make_shared<State>(program_, std::move(*settings), std::move(key));
  return {};
}

void UpdaterPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command == "check") {
    // The lambda holds its own share of State, which keeps it alive for as long as the task runs.
    return call->app()->spawn([state = state_, call] {
      auto answer = check(*state, call->app()->config().version);
      answer ? call->resolve_ordered(*answer) : call->reject(answer.error());
    });
  }
  if (command == "download_and_install") {
    auto rid = rid_arg(*call);
    // A malformed rid is refused at once, before any task is spawned.
    if (!rid) return call->reject(rid.error());
    return call->app()->spawn([state = state_, call, rid = *rid] {
      // One installation at a time: two would race to replace the same file.
      if (state->installing.exchange(true))
        return call->reject("an update is already being installed");
      ProgressReporter progress(call->app(), call->caller().window_label,
                                update_progress_event(rid));
      auto done = download_and_install(*state, rid, progress);
      // The flag is cleared whatever the outcome, so a failed installation does not block the next
      // one.
      state->installing = false;
      done ? call->resolve(nullptr) : call->reject(done.error());
    });
  }
  // Reached only when the command matches neither name, since both branches return.
  reject_unknown(call);
}

}  // namespace shell::plugins
