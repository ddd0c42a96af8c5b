/*
 * Checks JSON text from outside the process in three steps, from cheapest to most costly: its byte
 * size, then its nesting depth found by a quick scan, then a non-throwing nlohmann parse.
 */
#include "limited_json.hpp"

namespace shell {

std::size_t json_nesting_depth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  // Backslash escapes are tracked inside strings, so \" does not end a string. A closer at depth 0
  // is ignored rather than letting the count go below zero.
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // With limit 2, the text "[[[" returns 3 at its third bracket without reading further.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

Result<nlohmann::json> parse_limited_json(std::string_view text, JsonLimits limits,
                                          const nlohmann::json::parser_callback_t& callback) {
  if (text.size() > limits.max_bytes)
    return make_error("larger than " + std::to_string(limits.max_bytes) + " bytes");
  if (json_nesting_depth(text, limits.max_depth) > limits.max_depth)
    return make_error("nested deeper than " + std::to_string(limits.max_depth) + " levels");
  // With exceptions off, bad syntax yields a discarded value instead of a throw.
  auto value = nlohmann::json::parse(text, callback, false);
  if (value.is_discarded()) return make_error("not valid JSON");
  return value;
}

}  // namespace shell
