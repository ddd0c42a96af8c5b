/*
 * Turns the raw 16-bit mono spools into a finished WAV. Sizes come from the spool files, and the
 * header is written first with the final data length. Blocks of frames are then read from each
 * spool, with silence past a spool's end, merged or copied, and appended to a ".partial" file.
 * That file is renamed over the target only when every write, flush and close succeeded.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace murvel::audio {
namespace {

// Frames per block; the output buffer holds four bytes per frame, enough for two channels.
constexpr std::size_t kBlockFrames = 16384;
// A RIFF size field is 32 bits: beyond this the file would lie about its length.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;

void put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xff);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
}

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A file that cannot be sized counts as empty, so a missing system spool gives a mono file; an odd
// trailing byte is ignored.
std::uint64_t samples_in(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size / 2;
}

// Reads up to `count` samples; past the end of the track they are silence.
std::size_t read_samples(std::FILE* file, std::int16_t* out, std::size_t count) {
  // Bytes decode little-endian; with no file nothing is read and every sample is silence.
  std::vector<std::uint8_t> bytes(count * 2);
  std::size_t got = file ? std::fread(bytes.data(), 2, count, file) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = i < got
                 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i]) |
                                             (static_cast<std::uint16_t>(bytes[2 * i + 1]) << 8))
                 : 0;
  }
  return got;
}

}  // namespace

// For 2 channels the byte rate is 16000 * 2 * 2 = 64000 and the block align 4; the RIFF size
// counts the 36 header bytes after its own field plus the data.
std::array<std::uint8_t, 44> wav_header(std::uint16_t channels, std::uint32_t data_bytes) {
  std::array<std::uint8_t, 44> header{};
  auto* at = header.data();
  std::copy_n("RIFF", 4, at);
  put32(at + 4, 36 + data_bytes);
  std::copy_n("WAVE", 4, at + 8);
  std::copy_n("fmt ", 4, at + 12);
  put32(at + 16, 16);
  put16(at + 20, 1);
  put16(at + 22, channels);
  put32(at + 24, kWavRate);
  put32(at + 28, kWavRate * channels * 2);
  put16(at + 32, static_cast<std::uint16_t>(channels * 2));
  put16(at + 34, 16);
  std::copy_n("data", 4, at + 36);
  put32(at + 40, data_bytes);
  return header;
}

// Example: 3 and 4 give 3.5, and floor(4.0) = 4; -3 and -4 give -3.5, and floor(-3.0) = -3.
std::int16_t merge_sample(std::int16_t mic, std::int16_t system) {
  double mean = (static_cast<double>(mic) + static_cast<double>(system)) / 2.0;
  double rounded = std::floor(mean + 0.5);
  return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

shell::Result<WavSummary> write_recording_wav(const std::filesystem::path& mic,
                                              const std::filesystem::path& system,
                                              const std::filesystem::path& out) {
  std::uint64_t mic_samples = samples_in(mic);
  std::uint64_t system_samples = samples_in(system);
  WavSummary summary;
  summary.channels = system_samples > 0 ? 2 : 1;
  summary.frames = std::max(mic_samples, system_samples);
  // One minute is 960000 frames; in stereo that is 960000 * 2 * 2 = 3840000 data bytes.
  std::uint64_t data_bytes = summary.frames * summary.channels * 2;
  if (data_bytes > kMaxDataBytes)
    return shell::make_error("Recording is too long for one WAV file");
  summary.bytes = 44 + data_bytes;

  // A spool with no samples is not opened; read_samples then yields silence for it.
  File mic_in(mic_samples > 0 ? std::fopen(mic.string().c_str(), "rb") : nullptr);
  File system_in(system_samples > 0 ? std::fopen(system.string().c_str(), "rb") : nullptr);
  if ((mic_samples > 0 && !mic_in) || (system_samples > 0 && !system_in)) {
    return shell::make_error("Failed to read the recording's audio");
  }
  auto partial = out;
  partial += ".partial";
  File target(std::fopen(partial.string().c_str(), "wb"));
  if (!target) return shell::make_error("Failed to write " + out.string());

  auto header = wav_header(summary.channels, static_cast<std::uint32_t>(data_bytes));
  bool ok = std::fwrite(header.data(), 1, header.size(), target.get()) == header.size();
  std::vector<std::int16_t> left(kBlockFrames), right(kBlockFrames);
  std::vector<std::uint8_t> bytes(kBlockFrames * 4);
  // The loop stops at the first failed write, leaving ok false for the cleanup below.
  for (std::uint64_t done = 0; ok && done < summary.frames;) {
    auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlockFrames, summary.frames - done));
    read_samples(mic_in.get(), left.data(), count);
    std::size_t written = 0;
    if (summary.channels == 1) {
      for (std::size_t i = 0; i < count; ++i, written += 2)
        put16(&bytes[written], static_cast<std::uint16_t>(left[i]));
    } else {
      read_samples(system_in.get(), right.data(), count);
      for (std::size_t i = 0; i < count; ++i, written += 4) {
        auto value = static_cast<std::uint16_t>(merge_sample(left[i], right[i]));
        put16(&bytes[written], value);
        put16(&bytes[written + 2], value);
      }
    }
    ok = std::fwrite(bytes.data(), 1, written, target.get()) == written;
    done += count;
  }
  // Flush and close run even after a failed write; release hands the handle to fclose so
  // FileCloser does not close it again.
  ok = std::fflush(target.get()) == 0 && ok;
  ok = std::fclose(target.release()) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(partial, out, error);
  if (!ok || error) {
    // Removal reuses the error code, so a failed removal is not reported separately.
    std::filesystem::remove(partial, error);
    return shell::make_error("Failed to write " + out.string());
  }
  return summary;
}

}  // namespace murvel::audio
