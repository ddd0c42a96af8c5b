#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "shell/result.hpp"

namespace murvel {

// Standard base64 held to its canonical form: "=" padding present and exact, unused
// trailing bits zero, nothing outside the alphabet (no blanks or line breaks). Fails with
// the decoder's text, such as "Invalid padding".
shell::Result<void> check_strict_base64(std::string_view text);

// Decodes text that passed check_strict_base64 in pieces of at most `chunk_bytes`, each
// handed to `sink` as soon as it is ready, so a large file never sits in memory whole.
// Stops at the first sink failure and answers it.
shell::Result<void> decode_base64_chunks(
    std::string_view text, std::size_t chunk_bytes,
    const std::function<shell::Result<void>(std::span<const std::uint8_t>)>& sink);

}  // namespace murvel
