/*
 * Builds and parses the device ids the page sends, and spots virtual devices by their names. Index
 * text is parsed digit by digit with an overflow check. Output and microphone ids are a fixed
 * prefix plus an index or a name. Microphone ids are sorted by their prefix into a variant.
 */
#include "device_ids.hpp"

#include <limits>

namespace murvel::audio {

std::optional<std::uint64_t> parse_index(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Checks before multiplying that value * 10 + digit fits. With the maximum
    // 18446744073709551615, the text "18446744073709551616" returns none.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string output_id(std::uint64_t index) {
  return std::string(kOutputIdPrefix) + std::to_string(index);
}

std::optional<std::uint64_t> parse_output_id(std::string_view id) {
  if (!id.starts_with(kOutputIdPrefix)) return std::nullopt;
  return parse_index(id.substr(kOutputIdPrefix.size()));
}

std::string mic_id(std::string_view name) {
  return std::string(kMicNamePrefix) + std::string(name);
}

MicDeviceRequest parse_mic_id(std::string_view id) {
  // The name prefix is tested first because the index prefix is its leading part; otherwise a name
  // id would be read as a bad index.
  if (id.starts_with(kMicNamePrefix))
    return MicByName{std::string(id.substr(kMicNamePrefix.size()))};
  if (id.starts_with(kMicIndexPrefix))
    return MicByIndex{parse_index(id.substr(kMicIndexPrefix.size()))};
  return MicUnknownId{};
}

bool is_virtual_device(std::string_view name) {
  // Lower-cases ASCII and the Kelvin sign, the one non-ASCII letter whose lower case is an
  // ASCII letter of these words; for matching them that equals full Unicode lower-casing.
  std::string lower;
  lower.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i, 3) == "\xE2\x84\xAA") {
      lower.push_back('k');
      i += 2;
      continue;
    }
    char c = name[i];
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  for (std::string_view word : {"virtual", "blackhole", "loopback", "soundflower", "voicemeeter"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace murvel::audio
