/*
 * Checks the audio payload built from 16-bit samples: its JSON holds base64 text of the samples'
 * little-endian bytes, their byte length and a sample rate of 16000, under exactly the three keys
 * data, length and sample_rate.
 */
#include "audio/audio_payload.hpp"

#include <gtest/gtest.h>

#include "audio/sample_format.hpp"

namespace {

TEST(AudioPayload, OnePacketOf160Frames) {
  std::vector<float> packet(160, 0.25f);
  auto json =
      murvel::audio::to_json(murvel::audio::make_audio_payload(murvel::audio::to_pcm16(packet)));
  EXPECT_EQ(json.at("length"), 320);
  // 160 samples make 320 bytes, and base64 writes each group of 3 bytes as 4 characters, with the
  // last group padded, so ceil(320/3) = 107 groups give 428 characters.
  EXPECT_EQ(json.at("data").get<std::string>().size(), 428u);
  EXPECT_EQ(json.at("sample_rate"), 16000);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"data", "length", "sample_rate"}));
}

TEST(AudioPayload, SamplesAreLittleEndianInStandardBase64) {
  const std::pair<std::vector<std::int16_t>, std::string> cases[] = {
      {{}, ""},
      {{1}, "AQA="},
      {{-1, 256}, "//8AAQ=="},
      {{32767, -32767, 0}, "/38BgAAA"},
  };
  for (const auto& [pcm, data] : cases) {
    auto payload = murvel::audio::make_audio_payload(pcm);
    EXPECT_EQ(payload.data, data);
    EXPECT_EQ(payload.length, pcm.size() * 2);
  }
}

}  // namespace
