#include "pulse_rig.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

const char* kRemapModule = "module-remap-source";
const char* kRemapArgs = "master=mic_sink.monitor source_name=virtual_mic";

// Starts a program with this process's environment, `env` overriding it; its output is
// appended to `log`. posix_spawn, because capture threads may run while the tests fork.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
  std::vector<std::string> entries = env;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    auto name = text.substr(0, text.find('=') + 1);
    bool overridden = false;
    for (const auto& own : env) overridden = overridden || own.rfind(name, 0) == 0;
    if (!overridden) entries.push_back(text);
  }
  std::vector<char*> envp, argv;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool wait_ok(pid_t pid) {
  int status = 0;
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
  dir_ = pattern;
  fs::create_directories(dir_ / "runtime");
  fs::create_directories(dir_ / "home");
  fs::permissions(dir_ / "runtime", fs::perms::owner_all);
  auto socket = dir_ / "native";

  // Anonymous access: clients of another home (the app under test) need no cookie.
  server_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                   "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket.string(),
                   "-L", "module-null-sink sink_name=speakers",
                   "-L", "module-null-sink sink_name=mic_sink",
                   "-L", std::string(kRemapModule) + " " + kRemapArgs},
                  {"XDG_RUNTIME_DIR=" + (dir_ / "runtime").string(), "HOME=" + (dir_ / "home").string()},
                  dir_ / "server.log");
  setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);

  for (int attempt = 0; attempt < 100; ++attempt) {
    if (run({"pactl", "info"})) {
      if (run({"pactl", "set-default-sink", "speakers"}) && run({"pactl", "set-default-source", "virtual_mic"})) return;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  failure_ = "the PulseAudio server did not start; see " + (dir_ / "server.log").string();
}

PulseRig::~PulseRig() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  unsetenv("PULSE_SERVER");
  if (!dir_.empty() && failure_.empty()) fs::remove_all(dir_);
}

bool PulseRig::run(const std::vector<std::string>& args) const { return wait_ok(spawn(args, {}, dir_ / "tools.log")); }

fs::path PulseRig::tone(double frequency, double seconds) const {
  auto path = dir_ / ("tone-" + std::to_string(static_cast<int>(frequency)) + ".wav");
  if (!fs::exists(path)) {
    run({"sox", "-n", "-r", "48000", "-c", "2", "-b", "16", path.string(), "synth", std::to_string(seconds), "sine",
         std::to_string(frequency), "vol", "0.5"});
  }
  return path;
}

PulseRig::Playback PulseRig::play(const fs::path& file, const std::string& sink) const {
  return Playback(spawn({"paplay", "--device=" + sink, file.string()}, {}, dir_ / "tools.log"));
}

PulseRig::Playback::~Playback() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool PulseRig::unplug_mic() const { return run({"pactl", "unload-module", kRemapModule}); }

bool PulseRig::plug_mic() const {
  return run({"pactl", "load-module", kRemapModule, "master=mic_sink.monitor", "source_name=virtual_mic"}) &&
         run({"pactl", "set-default-source", "virtual_mic"});
}

}  // namespace testing_support
