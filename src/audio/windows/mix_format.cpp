/*
 * Translates an endpoint's mix format into the InputConfig the capture code uses, and builds the
 * fixed format every capture delivers. For an extensible format, the tag is recovered from the
 * subformat GUID by matching it against the GUID built for each plain tag. The sample type is then
 * picked from that tag and the container bit depth.
 */
#include "mix_format.hpp"

#include <cstring>

#include "audio/audio_payload.hpp"

namespace murvel::audio::win {
namespace {

// The WAVEFORMATEXTENSIBLE subformat GUID of a plain format tag: the tag is its first field.
GUID subtype(WORD tag) {
  GUID guid = {0x00000000, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  // Only the first field varies between tags; for example, WAVE_FORMAT_IEEE_FLOAT here gives the
  // float subformat that output_format uses.
  guid.Data1 = tag;
  return guid;
}

bool is_subtype(const GUID& subformat, WORD tag) {
  GUID expected = subtype(tag);
  // A byte-for-byte comparison of the whole GUID.
  return std::memcmp(&subformat, &expected, sizeof expected) == 0;
}

}  // namespace

InputConfig config_of(const WAVEFORMATEX& format) {
  InputConfig config{format.nChannels, static_cast<std::uint32_t>(format.nSamplesPerSec),
                     SampleFormat::Unsupported};
  WORD tag = format.wFormatTag;
  // The extension fields are read only when cbSize covers them. A shorter cbSize keeps the
  // EXTENSIBLE tag, which matches no rule below and ends up Unsupported.
  if (tag == WAVE_FORMAT_EXTENSIBLE &&
      format.cbSize >= sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX)) {
    const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format);
    // Any other subformat leaves the tag EXTENSIBLE, so the result is Unsupported.
    if (is_subtype(extensible.SubFormat, WAVE_FORMAT_PCM))
      tag = WAVE_FORMAT_PCM;
    else if (is_subtype(extensible.SubFormat, WAVE_FORMAT_IEEE_FLOAT))
      tag = WAVE_FORMAT_IEEE_FLOAT;
  }
  // Only the container size is checked, not the valid bits: a 32-bit container holding 24 valid
  // bits reads as I32.
  if (tag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16) config.format = SampleFormat::I16;
  if (tag == WAVE_FORMAT_PCM && format.wBitsPerSample == 32) config.format = SampleFormat::I32;
  if (tag == WAVE_FORMAT_IEEE_FLOAT && format.wBitsPerSample == 32)
    config.format = SampleFormat::F32;
  return config;
}

WAVEFORMATEXTENSIBLE output_format() {
  WAVEFORMATEXTENSIBLE format{};
  format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
  format.Format.nChannels = 1;
  format.Format.nSamplesPerSec = kOutputRate;
  // 16 000 frames per second, each one mono float of 4 bytes, makes 64 000 bytes a second.
  format.Format.nAvgBytesPerSec = kOutputRate * sizeof(float);
  format.Format.nBlockAlign = sizeof(float);
  format.Format.wBitsPerSample = 32;
  // Setting the extension size marks the trailing fields as present, which is what lets config_of
  // read this format back through its subformat.
  format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
  format.Samples.wValidBitsPerSample = 32;
  format.dwChannelMask = SPEAKER_FRONT_LEFT;
  format.SubFormat = subtype(WAVE_FORMAT_IEEE_FLOAT);
  return format;
}

}  // namespace murvel::audio::win
