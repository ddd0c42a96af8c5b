#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/backend.hpp"
#include "stub_window.hpp"

namespace core_test {

// A window that keeps the scripts run in it. The test plays the web view: it sets the
// page's address and moves the window to a new page.
class FakeWindow final : public testing_support::StubWindow<shell::BackendWindow> {
 public:
  explicit FakeWindow(std::string label) : StubWindow(std::move(label)) {}

  void evaluate(const std::string& script) override { scripts.push_back(script); }
  std::string page_address() const override { return address; }
  const std::string& ipc_key() const override { return key; }
  std::uint64_t page_generation() const override { return generation; }
  bool alive() const override { return true; }
  shell::Result<std::string> url() override { return address; }

  void navigate() { ++generation; }

  std::string address = "app://localhost/index.html";
  std::string key = "page-key";
  std::atomic<std::uint64_t> generation{1};
  std::vector<std::string> scripts;  // UI thread only
};

// A backend without a toolkit: the thread that made it is the UI thread, and what is
// posted to it runs when the test pumps.
class FakeBackend final : public shell::Backend {
 public:
  bool on_ui_thread() const override { return std::this_thread::get_id() == ui_thread_; }
  void post_to_ui(std::function<void()> job) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
  }
  shell::Result<shell::BackendWindowPtr> create_window(
      const shell::WindowOptions& options) override {
    auto window = std::make_shared<FakeWindow>(options.label);
    windows.push_back(window);
    return shell::BackendWindowPtr(window);
  }
  void run_loop() override {}
  void quit_loop() override {}
  shell::Result<void> relaunch() override { return shell::make_error("no relaunch in tests"); }

  shell::Result<void> open_outside(const std::string& uri) override {
    std::lock_guard lock(mutex_);
    opened.push_back(uri);
    return {};
  }
  shell::Result<void> reveal_item(const std::filesystem::path& item) override {
    std::lock_guard lock(mutex_);
    revealed.push_back(item);
    return {};
  }
  void write_clipboard_text(const std::string&) override {}
  void read_clipboard_text(std::function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void choose_files(const std::string&, const shell::FileDialogRequest&,
                    shell::FileDialogDone done) override {
    done({});
  }
  std::optional<shell::Monitor> primary_monitor() override { return std::nullopt; }

  // Runs posted jobs on this (the UI) thread until `done` holds (looking again at least
  // every 10 ms, as other threads may make it true); false after 5 s.
  bool pump_until(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::deque<std::function<void()>> jobs;
      {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return !jobs_.empty(); });
        jobs.swap(jobs_);
      }
      for (auto& job : jobs) job();
    }
    return true;
  }
  // Runs what is posted within `quiet` of the last job.
  void pump_for(std::chrono::milliseconds quiet) {
    for (;;) {
      std::deque<std::function<void()>> jobs;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_for(lock, quiet, [this] { return !jobs_.empty(); })) return;
        jobs.swap(jobs_);
      }
      for (auto& job : jobs) job();
    }
  }

  std::vector<std::string> links_opened() {
    std::lock_guard lock(mutex_);
    return opened;
  }

  std::vector<std::shared_ptr<FakeWindow>> windows;

 private:
  std::thread::id ui_thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::string> opened;
  std::vector<std::filesystem::path> revealed;
};

}  // namespace core_test
