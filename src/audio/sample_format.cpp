/*
 * Converts raw little-endian device bytes to float samples, floats to 16-bit PCM, and interleaved
 * channels to mono. to_float walks the buffer with bytes_per_sample as its stride and reads each
 * sample through convert. Samples are assembled byte by byte, so host byte order never matters.
 * The unsupported format has width 0, which gives an empty result.
 */
#include "sample_format.hpp"

#include <cmath>
#include <cstring>

namespace murvel::audio {
namespace {

// Builds the value in the unsigned type so shifts never touch a sign bit, then casts. For example,
// bytes 0x00 0x80 give 0x8000, which reads as int16 -32768.
template <typename T>
T read_le(const std::uint8_t* bytes) {
  std::make_unsigned_t<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bits |= static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i);
  }
  return static_cast<T>(bits);
}

float read_f32(const std::uint8_t* bytes) {
  auto bits = read_le<std::uint32_t>(bytes);
  float value;
  // memcpy reuses the assembled bits as the float's representation.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float convert(SampleFormat format, const std::uint8_t* bytes) {
  switch (format) {
    case SampleFormat::I16:
      return static_cast<float>(read_le<std::int16_t>(bytes)) / 32768.0f;
    case SampleFormat::I32:
      // 0x1p-31f is 2^-31, so the most negative int32 maps to exactly -1.
      return static_cast<float>(read_le<std::int32_t>(bytes)) * 0x1p-31f;
    case SampleFormat::U16:
      // For example, 0 gives -1, 65535 gives 1, and 32768 gives about 0.0000153.
      return static_cast<float>(read_le<std::uint16_t>(bytes)) / 65535.0f * 2.0f - 1.0f;
    case SampleFormat::F32:
      return read_f32(bytes);
    case SampleFormat::Unsupported:
      break;
  }
  return 0.0f;
}

}  // namespace

std::size_t bytes_per_sample(SampleFormat format) {
  switch (format) {
    case SampleFormat::I16:
    case SampleFormat::U16:
      return 2;
    case SampleFormat::I32:
    case SampleFormat::F32:
      return 4;
    case SampleFormat::Unsupported:
      break;
  }
  return 0;
}

std::int16_t to_pcm16(float sample) {
  if (std::isnan(sample)) return 0;
  float clamped = sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
  return static_cast<std::int16_t>(clamped * 32767.0f);
}

std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = to_pcm16(samples[i]);
  return pcm;
}

std::vector<float> to_float(SampleFormat format, std::span<const std::uint8_t> bytes) {
  std::size_t width = bytes_per_sample(format);
  if (width == 0) return {};
  // For example, 7 bytes of I16 give 3 samples.
  std::vector<float> samples(bytes.size() / width);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = convert(format, &bytes[i * width]);
  return samples;
}

std::vector<float> downmix(std::span<const float> interleaved, unsigned channels) {
  if (channels <= 1) return {interleaved.begin(), interleaved.end()};
  // For example, 5 stereo samples give 2 frames.
  std::vector<float> mono(interleaved.size() / channels);
  for (std::size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0.0f;
    for (unsigned c = 0; c < channels; ++c) sum += interleaved[frame * channels + c];
    mono[frame] = sum / static_cast<float>(channels);
  }
  return mono;
}

}  // namespace murvel::audio
