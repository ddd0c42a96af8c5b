/*
 * Holds one page call and guarantees it a single answer, sent as script-literal JSON through the
 * reply callback.
 */
#include "invocation.hpp"

#include <cstdio>
#include <exception>

#include "ipc_message.hpp"
#include "log_text.hpp"

namespace shell {

Invocation::Invocation(std::string command, Payload payload, Caller caller,
                       std::shared_ptr<AppHandle> app, Reply reply)
    : command_(std::move(command)),
      payload_(std::move(payload)),
      caller_(std::move(caller)),
      app_(std::move(app)),
      reply_(std::move(reply)) {}

Invocation::~Invocation() {
  // A call that nobody answered would leave the page's promise pending forever.
  if (!answered_.load()) reject("Command " + command_ + " was dropped without an answer");
}

void Invocation::resolve(const nlohmann::json& value) {
  answer(true, as_script_literal(value));
}

void Invocation::resolve_ordered(const nlohmann::ordered_json& value) {
  answer(true, as_script_literal(value));
}

void Invocation::reject(const std::string& error) {
  answer(false, as_script_literal(nlohmann::json(error)));
}

void Invocation::answer(bool ok, std::string json) {
  // exchange lets only the first caller through, even when several threads answer at once.
  if (answered_.exchange(true)) return;
  // An empty reply function still marks the call answered.
  if (reply_) reply_(ok, std::move(json));
}

// On success it returns at once. Any exception becomes a logged line and a rejection carrying its
// text, and that rejection is ignored if the handler had already answered.
void run_handler(Invocation& call, const std::function<void()>& handler) noexcept {
  std::string failure;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  std::fprintf(stderr, "[shell] command %s failed: %s\n", log_safe(call.command()).c_str(),
               log_safe(failure).c_str());
  call.reject("Command " + call.command() + " failed: " + failure);
}

}  // namespace shell
