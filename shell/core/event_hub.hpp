#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../backend.hpp"

namespace shell::core {

// The event bus: which window's page listens to which event, and the events waiting for
// the UI thread. An event reaches only the windows whose current page listens to it, and
// each delivery gives a window all its events in one script. Thread-safe; no lock is held
// while a page runs its listeners.
class EventHub {
 public:
  // Queues an event for every listening window, or for the one with the label `target`.
  // True when the queue was empty, so the caller schedules a delivery on the UI thread.
  bool queue(std::optional<std::string> target, std::string event, const nlohmann::json& payload);

  // `generation` names the page that asked (BackendWindow::page_generation): a newer page
  // starts with no listeners, and a request of an older page changes nothing.
  void listen(const std::string& label, std::uint64_t generation, const std::string& event);
  void unlisten(const std::string& label, std::uint64_t generation, const std::string& event);
  void forget(const std::string& label);

  struct Delivery {
    BackendWindowPtr window;
    std::string script;
  };
  // Takes the queued events and answers one script per window that listens to any of
  // them, among `windows`. UI thread.
  std::vector<Delivery> take(const std::vector<BackendWindowPtr>& windows);

#ifdef SHELL_TEST_HOOKS
  // How many events of each name each window was given; tests check who heard what.
  std::map<std::string, std::map<std::string, std::uint64_t>> delivered() const;
#endif

 private:
  struct Pending {
    std::optional<std::string> target;
    std::string event;
    std::string script;
  };
  struct Listening {
    std::uint64_t generation = 0;
    std::map<std::string, unsigned> events;  // how many handlers of the page
  };

  mutable std::mutex mutex_;
  std::vector<Pending> pending_;
  std::map<std::string, Listening> listeners_;  // by window label
  std::uint64_t next_event_id_ = 1;
#ifdef SHELL_TEST_HOOKS
  std::map<std::string, std::map<std::string, std::uint64_t>> delivered_;
#endif
};

}  // namespace shell::core
