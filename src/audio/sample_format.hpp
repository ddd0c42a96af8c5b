#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace murvel::audio {

// Sample types a microphone may deliver; anything else is refused before a stream opens.
enum class SampleFormat { I16, I32, U16, F32, Unsupported };

std::size_t bytes_per_sample(SampleFormat format);

// Float to signed 16-bit: clamped to [-1, 1], scaled by 32767 and truncated toward zero,
// so -32768 never occurs; NaN becomes 0.
std::int16_t to_pcm16(float sample);
std::vector<std::int16_t> to_pcm16(std::span<const float> samples);

// Little-endian samples of `format` to float: i16 / 32768, i32 · 2^-31, u16 / 65535 · 2 - 1,
// f32 unchanged. Trailing bytes that make no whole sample are ignored.
std::vector<float> to_float(SampleFormat format, std::span<const std::uint8_t> bytes);

// Interleaved frames to mono, each frame the mean of its channels; a trailing partial frame
// is dropped. One channel (or none) is already mono.
std::vector<float> downmix(std::span<const float> interleaved, unsigned channels);

}  // namespace murvel::audio
