#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "answer.hpp"
#include "fake_app.hpp"
#include "lib/command_registry.hpp"

namespace testing_support {

// Calls an app command and waits for its answer: capture commands answer from a thread
// of their own. Unanswered after a minute, the answer says so (answered is false).
inline Answer call_command(const shell::AppPtr& app, const std::string& command,
                           shell::Payload payload = {}) {
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    std::shared_ptr<Answer> answer = std::make_shared<Answer>();
  };
  auto pending = std::make_shared<Pending>();
  auto fill = answer_into(pending->answer);
  shell::Invocation::Reply reply = [pending, fill](bool ok, std::string json) {
    std::lock_guard lock(pending->mutex);
    fill(ok, std::move(json));
    pending->done.notify_all();
  };
  auto call = std::make_shared<shell::Invocation>(command, std::move(payload),
                                                  shell::Caller{"main", "app://localhost/", true},
                                                  app, std::move(reply));
  bool handled = murvel::invoke_handler(call);
  std::unique_lock lock(pending->mutex);
  if (handled) {
    pending->done.wait_for(lock, std::chrono::minutes(1),
                           [&] { return pending->answer->answered; });
  }
  auto answer = *pending->answer;
  answer.handled = handled;
  return answer;
}

inline shell::Payload json_args(nlohmann::json args) {
  shell::Payload payload;
  payload.json = std::move(args);
  return payload;
}

inline shell::Payload bytes_payload() {
  shell::Payload payload;
  payload.is_bytes = true;
  payload.bytes = {1, 2, 3};
  return payload;
}

}  // namespace testing_support
