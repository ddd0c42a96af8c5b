#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace murvel::audio {

// The ids the page uses for devices. They keep the Windows form on every platform: the
// front end stores and sends them back as they are.
inline constexpr std::string_view kOutputIdPrefix = "windows_output_";
inline constexpr std::string_view kMicNamePrefix = "windows_mic_name:";
inline constexpr std::string_view kMicIndexPrefix = "windows_mic_";

// A decimal index: digits only, at most one leading "+", at least one digit, within 64 bits.
std::optional<std::uint64_t> parse_index(std::string_view text);

std::string output_id(std::uint64_t index);
// The endpoint index of a "windows_output_{index}" id; none for any other text.
std::optional<std::uint64_t> parse_output_id(std::string_view id);

std::string mic_id(std::string_view name);

struct MicByName {
  std::string name;
};
// The older form "windows_mic_{index}"; no index when the rest is not a valid one.
struct MicByIndex {
  std::optional<std::uint64_t> index;
};
struct MicUnknownId {};
using MicDeviceRequest = std::variant<MicByName, MicByIndex, MicUnknownId>;

MicDeviceRequest parse_mic_id(std::string_view id);

// Loopback and routing devices that pose as microphones ("virtual", "blackhole",
// "loopback", "soundflower", "voicemeeter", in any case); the list of microphones hides them.
bool is_virtual_device(std::string_view name);

}  // namespace murvel::audio
