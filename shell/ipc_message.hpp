#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "invocation.hpp"
#include "result.hpp"

namespace shell {

// A call as the page's bridge posts it.
struct IpcRequest {
  std::int64_t id = 0;
  std::string command;
  Payload payload;
};

// Parses the bridge's message text. Messages without the page's key are refused, so
// a frame that reached the message channel without the bridge cannot call anything.
Result<IpcRequest> parse_ipc_message(std::string_view text, std::string_view expected_key);

// A "plugin:<name>|<command>" call split in two; none for the app's own commands.
struct PluginCommand {
  std::string plugin;
  std::string command;
};
std::optional<PluginCommand> split_plugin_command(std::string_view command);

// JSON that is safe to splice into a script: ASCII only, so U+2028 and friends never
// end a statement early.
template <typename Json>
std::string as_script_literal(const Json& value) {
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Script texts the native side runs in a page to answer a call or deliver an event.
// `json` is the answer's ASCII JSON text.
std::string resolve_script(std::int64_t id, bool ok, const std::string& json);
std::string event_script(const std::string& event, std::uint64_t event_id,
                         const nlohmann::json& payload);

// Where the bridge sends calls too large for a message, as a POST body on the app's scheme.
inline constexpr std::string_view kIpcUploadPath = "/__shell__/ipc";

// The bridge script with this window's label and key filled in; `upload_url` is
// kIpcUploadPath on the app's origin.
std::string bridge_script(std::string_view label, std::string_view key,
                          std::string_view upload_url);

// A fresh random key for one page load.
std::string make_ipc_key();

}  // namespace shell
