#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell::http {

// HTTP header names and values are bytes; the page sees them as strings of code points
// 0-255, the way browsers expose them. JSON carries those strings as UTF-8.

// Each byte becomes the code point of the same value.
std::string bytes_to_utf8(std::string_view bytes);

// The reverse: none when the text is not UTF-8 or has a code point above 255.
std::optional<std::string> utf8_to_bytes(std::string_view text);

}  // namespace shell::http
