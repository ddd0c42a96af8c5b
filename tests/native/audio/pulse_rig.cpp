/*
 * Implements the test rig's PulseAudio server and the tools it drives. The constructor makes a
 * private folder, runs the rig script's "start" in it and only then points PULSE_SERVER at that
 * folder's socket; the destructor runs "stop", clears the variable and removes the folder. Every
 * tool goes through `spawn`, with its output appended to tools.log in that folder, and `run` waits
 * for it and reports success only on exit status zero. `play` returns a Playback that ends its
 * paplay when destroyed, and unplugging the microphone unloads the remap module that plugging
 * loads again.
 */
#include "pulse_rig.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

const char* kRemapModule = "module-remap-source";

// Starts a program with this process's environment, its output appended to `log`.
// posix_spawn, because capture threads may be running while the tests start tools.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<char*> argv;
  // posix_spawnp takes `char* const[]`, hence the cast; the strings live in `args`, which outlives
  // the call.
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout is opened on the log first and stderr is duplicated from it afterwards, so both land in
  // one file; the actions run in the order they are added.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // A failed spawn leaves -1, which `wait_ok` turns into false and Playback's destructor skips.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool wait_ok(pid_t pid) {
  int status = 0;
  // Blocks until the child ends; false also when the child was ended by a signal.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PulseRig::PulseRig() {
  char pattern[] = "/tmp/murvel-pulse-XXXXXX";
  if (!mkdtemp(pattern)) {
    failure_ = "cannot create a folder for the server";
    return;
  }
  // `dir_` is set only once mkdtemp has filled in the pattern, so an empty `dir_` tells the
  // destructor there is nothing to stop or remove.
  dir_ = pattern;
  // Servers of parallel tests would all claim one name on a session bus.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!run({MURVEL_PULSE_RIG_SCRIPT, "start", dir_.string()})) {
    failure_ = "the PulseAudio server did not start; see " + (dir_ / "tools.log").string();
    return;
  }
  // Set only after a successful start; tools spawned later inherit it through `environ`.
  setenv("PULSE_SERVER", ("unix:" + (dir_ / "native").string()).c_str(), 1);
}

PulseRig::~PulseRig() {
  if (!dir_.empty()) run({MURVEL_PULSE_RIG_SCRIPT, "stop", dir_.string()});
  unsetenv("PULSE_SERVER");
  // On failure the folder is kept, so the tools.log named in `failure_` can still be read.
  if (!dir_.empty() && failure_.empty()) fs::remove_all(dir_);
}

bool PulseRig::run(const std::vector<std::string>& args) const {
  return wait_ok(spawn(args, dir_ / "tools.log"));
}

fs::path PulseRig::tone(double frequency, double seconds) const {
  // Cached by the whole-number frequency alone: tone(1000, 8) makes tone-1000.wav, and a later
  // tone(1000, 2) returns that same 8-second file.
  auto path = dir_ / ("tone-" + std::to_string(static_cast<int>(frequency)) + ".wav");
  if (!fs::exists(path)) {
    run({"sox", "-n", "-r", "48000", "-c", "2", "-b", "16", path.string(), "synth",
         std::to_string(seconds), "sine", std::to_string(frequency), "vol", "0.5"});
  }
  return path;
}

PulseRig::Playback PulseRig::play(const fs::path& file, const std::string& sink) const {
  return Playback(spawn({"paplay", "--device=" + sink, file.string()}, dir_ / "tools.log"));
}

PulseRig::Playback::~Playback() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool PulseRig::unplug_mic() const {
  return run({"pactl", "unload-module", kRemapModule});
}

bool PulseRig::plug_mic() const {
  // The default source is set only if the module loaded, since `&&` stops at the first failure.
  return run({"pactl", "load-module", kRemapModule, "source_name=virtual_mic",
              "master=mic_feed.monitor"}) &&
         run({"pactl", "set-default-source", "virtual_mic"});
}

}  // namespace testing_support
