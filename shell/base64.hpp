#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Standard alphabet with padding.
std::string base64_encode(std::span<const std::uint8_t> bytes);
// Fails on characters outside the alphabet or on a wrong length.
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace shell
