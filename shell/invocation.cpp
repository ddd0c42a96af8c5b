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
  if (!answered_.load()) reject("Command " + command_ + " was dropped without an answer");
}

namespace {

template <typename Json>
std::string ascii_json(const Json& value) {
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void Invocation::resolve(const nlohmann::json& value) {
  answer(true, ascii_json(value));
}

void Invocation::resolve_ordered(const nlohmann::ordered_json& value) {
  answer(true, ascii_json(value));
}

void Invocation::reject(const std::string& error) {
  answer(false, ascii_json(nlohmann::json(error)));
}

void Invocation::answer(bool ok, std::string json) {
  if (answered_.exchange(true)) return;
  if (reply_) reply_(ok, std::move(json));
}

}  // namespace shell
