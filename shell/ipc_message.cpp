/*
 * Turns the bridge's posted message text into an IpcRequest and builds the script texts the native
 * side runs in a page. parse_ipc_message parses with a nesting cap of 256 and feeds every parse
 * event to a RepeatedKeyTracker, so that keys given twice inside payload.data can be reported next
 * to the parsed value. make_ipc_key makes the key that bridge_script writes into the page and
 * parse_ipc_message later requires. resolve_script and event_script wrap answers in calls on
 * window.__SHELL__ and do nothing in a page where that object is absent.
 */
#include "ipc_message.hpp"

#include <array>
#include <fstream>
#include <random>
#include <set>

#include "base64.hpp"
#include "embedded_scripts.hpp"
#include "limited_json.hpp"

namespace shell {
namespace {

// Calls carry named arguments, not documents: no real call nests this deep. Sizes are
// bounded by the web process already.
constexpr JsonLimits kIpcLimits{static_cast<std::size_t>(-1), 256};

// The next search starts just past the inserted text, so a `to` that contains `from` is not
// replaced again: "~" to "~0" in "a~b" gives "a~0b" and the next search begins after "~0".
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Notes every key given twice in one object while the message is parsed; the parser itself
// keeps only the last value.
class RepeatedKeyTracker {
 public:
  // Always returns true, so the parser keeps every value. The tracker only watches: it pushes a
  // frame when a container opens, pops it when the container closes, and moves array indexes
  // forward as elements finish.
  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        frames_.push_back({event == Event::object_start, {}, {}, 0});
        break;
      case Event::object_end:
      case Event::array_end:
        // The frame is popped before advance, so a closed container counts as one element of the
        // array around it.
        if (!frames_.empty()) frames_.pop_back();
        advance();
        break;
      case Event::key:
        if (!frames_.empty()) {
          auto& frame = frames_.back();
          frame.key = parsed.get<std::string>();
          // A failed insert means this object already had the key. The pointer names the object
          // that holds it, e.g. {"payload":{"data":{"a":1,"a":2}}} records ("/payload/data", "a").
          if (!frame.keys.insert(frame.key).second) repeated_.emplace_back(pointer(), frame.key);
        }
        break;
      case Event::value:
        advance();
        break;
    }
    return true;
  }

  // The repeats inside `prefix`, with pointers relative to it.
  std::vector<std::pair<std::string, std::string>> within(std::string_view prefix) const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& [object, key] : repeated_) {
      // The rest must be empty or start with '/', so the prefix "/payload/data" takes
      // "/payload/data/x" (as "/x") and the object itself (as ""), but not "/payload/database".
      if (object.compare(0, prefix.size(), prefix) != 0) continue;
      auto rest = object.substr(prefix.size());
      if (rest.empty() || rest[0] == '/') found.emplace_back(rest, key);
    }
    return found;
  }

 private:
  // One open container: `keys` holds the keys seen so far, `key` is the current one, and `index`
  // is the position of the current element when the container is an array.
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    std::size_t index;
  };

  // Called after each value or closed container, so inside an array the index is the position of
  // the element being read, starting at 0.
  void advance() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }

  // The JSON pointer of the innermost open container.
  std::string pointer() const {
    std::string text;
    // The innermost frame is left out, because each frame adds the key or index of its child: for
    // [{"a":1,"a":2}] the root array gives "/0".
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
      const auto& frame = frames_[i];
      text += "/" + (frame.object ? escape(frame.key) : std::to_string(frame.index));
    }
    return text;
  }

  // These are JSON Pointer escapes, and "~" must go first, or the "~1" made for "/" would become
  // "~01".
  static std::string escape(std::string key) {
    key = replace_all(std::move(key), "~", "~0");
    return replace_all(std::move(key), "/", "~1");
  }

  std::vector<Frame> frames_;
  std::vector<std::pair<std::string, std::string>> repeated_;
};

}  // namespace

Result<IpcRequest> parse_ipc_message(std::string_view text, std::string_view expected_key) {
  RepeatedKeyTracker repeats;
  auto parsed = parse_limited_json(
      text, kIpcLimits,
      [&repeats](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        return repeats(depth, event, value);
      });
  if (!parsed || !parsed->is_object()) return make_error("malformed IPC message");
  auto& message = *parsed;
  auto key = message.find("key");
  // The key is checked before any other member, so a message without the page's key is refused
  // whatever else it holds.
  if (key == message.end() || !key->is_string() || key->get<std::string>() != expected_key) {
    return make_error("IPC message without a valid key");
  }
  auto id = message.find("id");
  auto cmd = message.find("cmd");
  auto payload = message.find("payload");
  if (id == message.end() || !id->is_number_integer() || cmd == message.end() ||
      !cmd->is_string() || payload == message.end() || !payload->is_object()) {
    return make_error("malformed IPC message");
  }

  IpcRequest request;
  request.id = id->get<std::int64_t>();
  request.command = cmd->get<std::string>();
  auto kind_member = payload->find("kind");
  // A "kind" that is present must be a string. An absent one becomes "" below and is refused by
  // the final else, so only "bytes" and "json" pass.
  if (kind_member != payload->end() && !kind_member->is_string())
    return make_error("malformed IPC message");
  auto kind = kind_member == payload->end() ? std::string{} : kind_member->get<std::string>();
  auto data = payload->find("data");
  if (kind == "bytes") {
    if (data == payload->end() || !data->is_string()) return make_error("malformed IPC message");
    auto bytes = base64_decode(data->get<std::string>());
    if (!bytes) return make_error("malformed IPC message");
    request.payload.is_bytes = true;
    request.payload.bytes = std::move(*bytes);
  } else if (kind == "json") {
    // A "json" payload without "data" answers an empty object. Moving out of `message` is allowed
    // because the parsed document is local.
    request.payload.json = data == payload->end() ? nlohmann::json::object() : std::move(*data);
    // Repeats are reported relative to the data value, e.g. "/x" for an object under data.x.
    request.payload.repeated_keys = repeats.within("/payload/data");
  } else {
    return make_error("malformed IPC message");
  }
  return request;
}

std::optional<PluginCommand> split_plugin_command(std::string_view command) {
  constexpr std::string_view prefix = "plugin:";
  // Splits at the first bar only: "plugin:fs|read" gives {"fs","read"}, "plugin:a|b|c" gives
  // {"a","b|c"}, and "plugin:fs" gives {"fs",""}.
  if (command.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto rest = command.substr(prefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos) return PluginCommand{std::string(rest), ""};
  return PluginCommand{std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1))};
}

std::string resolve_script(std::int64_t id, bool ok, const std::string& json) {
  // `json` is spliced into the script unescaped, so the caller must pass ASCII JSON text as the
  // header requires.
  return "window.__SHELL__&&window.__SHELL__.__resolve(" + std::to_string(id) + "," +
         (ok ? "true" : "false") + "," + json + ");";
}

std::string event_script(const std::string& event, std::uint64_t event_id,
                         const nlohmann::json& payload) {
  return "window.__SHELL__&&window.__SHELL__.__event(" + as_script_literal(nlohmann::json(event)) +
         "," + std::to_string(event_id) + "," + as_script_literal(payload) + ");";
}

std::string bridge_script(std::string_view label, std::string_view key,
                          std::string_view upload_url) {
  // Each placeholder is replaced by a quoted, escaped JSON string, so the values land in the
  // script as string literals.
  auto script = std::string(embedded::bridge_js());
  script = replace_all(std::move(script), "__SHELL_LABEL__",
                       as_script_literal(nlohmann::json(std::string(label))));
  script = replace_all(std::move(script), "__SHELL_UPLOAD_URL__",
                       as_script_literal(nlohmann::json(std::string(upload_url))));
  return replace_all(std::move(script), "__SHELL_KEY__",
                     as_script_literal(nlohmann::json(std::string(key))));
}

std::string make_ipc_key() {
  std::random_device device;
  // Four 32-bit words, each written as eight hex digits with the most significant digit first and
  // leading zeros kept, give a key that is always 32 characters; 0x0000001a becomes "0000001a".
  std::array<std::uint32_t, 4> words{device(), device(), device(), device()};
  static constexpr char digits[] = "0123456789abcdef";
  std::string key;
  for (auto word : words) {
    for (int shift = 28; shift >= 0; shift -= 4) key += digits[(word >> shift) & 0xF];
  }
  return key;
}

}  // namespace shell
