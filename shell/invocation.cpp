#include "invocation.hpp"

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
  if (!answered_.load()) answer(false, "Command " + command_ + " was dropped without an answer");
}

void Invocation::resolve(nlohmann::json value) { answer(true, std::move(value)); }

void Invocation::reject(const std::string& error) { answer(false, error); }

void Invocation::answer(bool ok, nlohmann::json value) {
  if (answered_.exchange(true)) return;
  if (reply_) reply_(ok, std::move(value));
}

}  // namespace shell
