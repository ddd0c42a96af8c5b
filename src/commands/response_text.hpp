#pragma once

#include <string>
#include <string_view>

namespace murvel {

// A response body as text, decoded with the charset its Content-Type names (UTF-8 when it
// names none). Bytes that do not decode become U+FFFD, so the text is always valid UTF-8.
std::string decode_response_text(std::string_view body, std::string_view content_type);

}  // namespace murvel
