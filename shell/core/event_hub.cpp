/*
 * Keeps queued events and per-window listener counts under one mutex. queue renders each event
 * into script once; listen and unlisten keep counts tagged with the asking page's generation. take
 * drains the whole queue on the UI thread and joins each listening window's matching scripts into
 * one delivery, dropping a window's listeners once its page generation has moved on.
 */
#include "event_hub.hpp"

#include "../ipc_message.hpp"

namespace shell::core {

bool EventHub::queue(std::optional<std::string> target, std::string event,
                     const nlohmann::json& payload) {
  std::lock_guard lock(mutex_);
  // The payload is turned into script text once, whatever the number of windows.
  auto script = event_script(event, next_event_id_++, payload);
  bool was_empty = pending_.empty();
  pending_.push_back({std::move(target), std::move(event), std::move(script)});
  // Only an event that finds the queue empty answers true, so a burst of events schedules one
  // delivery until take empties the queue again.
  return was_empty;
}

void EventHub::listen(const std::string& label, std::uint64_t generation,
                      const std::string& event) {
  std::lock_guard lock(mutex_);
  auto& entry = listeners_[label];
  if (generation < entry.generation) return;
  // A newer page replaces the entry and discards the old counts: generation 3 listening after
  // generation 2 starts from an empty map.
  if (generation > entry.generation) entry = Listening{generation, {}};
  ++entry.events[event];
}

void EventHub::unlisten(const std::string& label, std::uint64_t generation,
                        const std::string& event) {
  std::lock_guard lock(mutex_);
  auto entry = listeners_.find(label);
  if (entry == listeners_.end() || entry->second.generation != generation) return;
  auto count = entry->second.events.find(event);
  if (count == entry->second.events.end()) return;
  // The event name is removed only when its last handler unlistens, so two listens followed by one
  // unlisten still leave it delivered.
  if (--count->second == 0) entry->second.events.erase(count);
}

void EventHub::forget(const std::string& label) {
  std::lock_guard lock(mutex_);
  listeners_.erase(label);
}

std::vector<EventHub::Delivery> EventHub::take(const std::vector<BackendWindowPtr>& windows) {
  std::lock_guard lock(mutex_);
  std::vector<Pending> batch;
  // The swap empties the queue even of events no window listens to; they are not kept for
  // listeners that register later.
  batch.swap(pending_);
  std::vector<Delivery> deliveries;
  for (const auto& window : windows) {
    auto entry = listeners_.find(window->label());
    if (entry == listeners_.end()) continue;
    // Listeners of a page the window has since left are no listeners of the new one.
    if (entry->second.generation != window->page_generation()) {
      listeners_.erase(entry);
      continue;
    }
    const auto& events = entry->second.events;
    std::string script;
    for (const auto& event : batch) {
      if (event.target && *event.target != window->label()) continue;
      if (events.find(event.event) == events.end()) continue;
      script += event.script;
#ifdef SHELL_TEST_HOOKS
      ++delivered_[window->label()][event.event];
#endif
    }
    if (!script.empty()) deliveries.push_back({window, std::move(script)});
  }
  return deliveries;
}

#ifdef SHELL_TEST_HOOKS
std::map<std::string, std::map<std::string, std::uint64_t>> EventHub::delivered() const {
  std::lock_guard lock(mutex_);
  return delivered_;
}
#endif

}  // namespace shell::core
