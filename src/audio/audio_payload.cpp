/*
 * Packs 16-bit samples into little-endian bytes and base64-encodes them for an audio event.
 */
#include "audio_payload.hpp"

#include <vector>

#include "shell/base64.hpp"

namespace murvel::audio {

AudioDataPayload make_audio_payload(std::span<const std::int16_t> pcm) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pcm.size() * 2);
  for (std::int16_t sample : pcm) {
    // The cast to unsigned keeps the two's-complement bits: -2 becomes 0xFFFE, sent as the byte
    // 0xFE and then 0xFF.
    auto bits = static_cast<std::uint16_t>(sample);
    bytes.push_back(static_cast<std::uint8_t>(bits & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  AudioDataPayload payload;
  payload.data = shell::base64_encode(bytes);
  payload.length = static_cast<std::uint32_t>(bytes.size());
  return payload;
}

nlohmann::json to_json(const AudioDataPayload& payload) {
  return {{"data", payload.data}, {"length", payload.length}, {"sample_rate", payload.sample_rate}};
}

}  // namespace murvel::audio
