/*
 * Checks the event name on every call, then either records or drops the caller as a listener on
 * the app, or sends a JSON payload to every window or to one labelled window. The name is checked
 * before the command is matched, so a bad or missing event rejects even an unknown command.
 */
#include "event_plugin.hpp"

#include <algorithm>
#include <cctype>

#include "../../app_handle.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

bool is_valid_event_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    // An empty name fails, and taking the byte as unsigned char keeps isalnum defined for bytes
    // above 127.
    return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

void EventPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  auto event = string_arg(*call, "event");
  if (!event) return call->reject(event.error());
  if (!is_valid_event_name(*event)) {
    return call->reject(
        "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.");
  }
  if (command == "listen") {
    call->app()->listen(call->caller(), *event);
    return call->resolve(nullptr);
  }
  if (command == "unlisten") {
    call->app()->unlisten(call->caller(), *event);
    return call->resolve(nullptr);
  }
  auto payload = json_arg(*call, "payload");
  if (command == "emit") {
    auto sent = call->app()->emit(*event, payload);
    return sent ? call->resolve(nullptr) : call->reject(sent.error());
  }
  if (command == "emit_to") {
    auto target = json_arg(*call, "target");
    std::string label;
    // target may be a bare label or an object with a string label, for example "main" or {"label":
    // "main"}; anything else rejects the call.
    if (target.is_string())
      label = target.get<std::string>();
    else if (target.is_object() && target.contains("label") && target["label"].is_string())
      label = target["label"].get<std::string>();
    else
      return call->reject("missing required key target");
    auto sent = call->app()->emit_to(label, *event, payload);
    return sent ? call->resolve(nullptr) : call->reject(sent.error());
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
