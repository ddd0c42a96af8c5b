#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace murvel::audio {

// Every chunk the captures hand to the page is 16 kHz mono.
inline constexpr std::uint32_t kOutputRate = 16000;

// One chunk of captured audio: the payload of "system-audio-data" and "mic-audio-data".
struct AudioDataPayload {
  std::string data;          // little-endian signed 16-bit PCM in standard padded base64
  std::uint32_t length = 0;  // PCM bytes before encoding: twice the sample count
  std::uint32_t sample_rate = kOutputRate;
};

AudioDataPayload make_audio_payload(std::span<const std::int16_t> pcm);

// Keys "data", "length", "sample_rate": the order the page expects, which is also the
// sorted order the event bus's JSON objects keep.
nlohmann::json to_json(const AudioDataPayload& payload);

}  // namespace murvel::audio
