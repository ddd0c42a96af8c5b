// Peak memory of writing an hour-long recording's WAV from its spools, beside the peak of
// `cp` copying the same spools: the WAV is streamed, so the two should be of one size and
// far below the 230 MB the audio itself takes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/wav_file.hpp"

namespace {

namespace fs = std::filesystem;

void write_track(const fs::path& path, std::size_t samples, int step) {
  std::ofstream out(path, std::ios::binary);
  std::vector<std::int16_t> block(16000);
  for (std::size_t done = 0; done < samples; done += block.size()) {
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<std::int16_t>(((done + i) * step) % 20000 - 10000);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size() * 2));
  }
}

// Runs `job` in a child process and answers the child's peak resident size in KiB.
template <typename Job>
long peak_kib_of(Job job) {
  pid_t pid = fork();
  if (pid == 0) _exit(job() ? 0 : 1);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "child failed\n");
    std::exit(1);
  }
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  fs::path dir = fs::temp_directory_path() / ("murvel-wav-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::size_t hour = 16000ull * 3600;
  write_track(dir / "mic.pcm", hour, 7);
  write_track(dir / "system.pcm", hour, 13);

  long ours = peak_kib_of([&] {
    return static_cast<bool>(
        murvel::audio::write_recording_wav(dir / "mic.pcm", dir / "system.pcm", dir / "out.wav"));
  });
  long reference = peak_kib_of([&] {
    std::string command = "cp '" + (dir / "mic.pcm").string() + "' '" +
                          (dir / "system.pcm").string() + "' '" + (dir / "copy").string() + "/'";
    fs::create_directories(dir / "copy");
    return std::system(command.c_str()) == 0;
  });
  auto wav_mib = static_cast<double>(fs::file_size(dir / "out.wav")) / (1024 * 1024);
  std::printf(
      "one hour of both tracks: WAV of %.0f MiB written with a peak of %.1f MiB resident; "
      "cp of the spools: %.1f MiB; ratio %.2f\n",
      wav_mib, ours / 1024.0, reference / 1024.0, static_cast<double>(ours) / reference);
  fs::remove_all(dir);
  return 0;
}
