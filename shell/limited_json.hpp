#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "result.hpp"

namespace shell {

// How much of a JSON text from outside the process is read. Copying, comparing and
// printing a value recurse once per level of nesting, so depth is bounded before a value
// is built, not after.
struct JsonLimits {
  std::size_t max_bytes;
  std::size_t max_depth;
};

// Parses a JSON text that came from outside (a page, a socket, a server, a file). Never
// throws: a text over the limits or not JSON answers an error saying which. `callback`, when
// given, sees every parse event as nlohmann's parser callback does.
Result<nlohmann::json> parse_limited_json(
    std::string_view text, JsonLimits limits,
    const nlohmann::json::parser_callback_t& callback = nullptr);

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it
// (brackets inside strings do not count). Stops counting once `limit` is passed.
std::size_t json_nesting_depth(std::string_view text, std::size_t limit);

}  // namespace shell
