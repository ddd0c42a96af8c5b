#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "shell/result.hpp"

namespace murvel::audio {

inline constexpr std::uint32_t kWavRate = 16000;

// The 44-byte header of a 16-bit PCM WAV at 16 kHz. The header always says 16 kHz.
std::array<std::uint8_t, 44> wav_header(std::uint16_t channels, std::uint32_t data_bytes);

// One sample of the two-channel file: the mean of the two, halves rounded up.
std::int16_t merge_sample(std::int16_t mic, std::int16_t system);

struct WavSummary {
  std::uint16_t channels = 1;
  std::uint64_t frames = 0;
  std::uint64_t bytes = 0;  // of the whole file
};

// Writes the recording's WAV from the two spools of raw 16-bit mono PCM, reading and
// writing a block at a time so memory stays flat however long the recording. Without
// system audio (missing or empty spool) the file is the microphone alone, mono; otherwise
// two channels both holding merge_sample of the two tracks aligned at their first samples,
// the shorter one extended with silence. The file appears under its name only when it is
// complete: it is written beside it and renamed.
shell::Result<WavSummary> write_recording_wav(const std::filesystem::path& mic,
                                              const std::filesystem::path& system,
                                              const std::filesystem::path& out);

}  // namespace murvel::audio
