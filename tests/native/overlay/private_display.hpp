#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// Runs a shell command and answers what it printed.
inline std::string command_output(const std::string& command) {
  std::array<char, 512> buffer{};
  std::string output;
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

inline pid_t spawn_program(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

inline void end_program(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// An X server of this test's own, so that no other test's windows take its clicks or its
// focus, and a window manager can be started on it without touching anyone's desktop.
class PrivateDisplay {
 public:
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Starts Xvfb on a display number it picks itself (so two tests starting at once never
  // meet on one) and points DISPLAY at it.
  PrivateDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd", "3",
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (spawned && number.find('\n') == std::string::npos && poll(&ready, 1, 30000) > 0) {
      char chunk[16];
      auto got = read(fds[0], chunk, sizeof(chunk));
      if (got <= 0) break;
      number.append(chunk, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (!spawned) return;
    if (number.find('\n') == std::string::npos) {
      end_program(pid);
      return;
    }
    server_ = pid;
    name_ = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", name_.c_str(), 1);
  }

  ~PrivateDisplay() {
    end_program(window_manager_);
    end_program(server_);
  }

  bool ready() const { return server_ != 0; }
  const std::string& name() const { return name_; }

  // Starts openbox and waits until it manages the screen; false when it cannot.
  bool start_window_manager() {
    window_manager_ = spawn_program({"openbox", "--sm-disable"});
    if (!window_manager_) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      auto root = command_output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
      if (root.find("window id") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  pid_t server_ = 0;
  pid_t window_manager_ = 0;
  std::string name_;
};

}  // namespace testing_support
