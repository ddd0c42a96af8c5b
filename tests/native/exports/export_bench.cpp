// `make bench`: the audio download and the zip export beside the usual tools doing the
// same work in the same run: `curl -o` on the same loopback URL, `zip -6` on the same bytes.
// Each side runs in a child process of its own, so its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "commands/download_audio_file.hpp"
#include "commands/export_recording_assets.hpp"
#include "shell/base64.hpp"

namespace fs = std::filesystem;

namespace {

struct Measured {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

Measured in_child(const std::function<bool()>& work) {
  // What is still buffered would otherwise be written twice, once by each process.
  std::fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    bool ok = work();
    std::fflush(stdout);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

Measured program(std::vector<std::string> args) {
  return in_child([&] {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    return false;
  });
}

// Peak resident memory of this process so far, in KiB.
long peak_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void report(const char* what, double ours, double reference, const char* unit) {
  std::printf("%-34s %10.1f %-6s reference %10.1f %-6s ratio %.2f\n", what, ours, unit, reference,
              unit, reference > 0 ? ours / reference : 0.0);
}

murvel::OutputPathRules rules_for(const fs::path& home) {
  return {murvel::KnownFolders{home / "Desktop", home / "Documents", home}, {}};
}

// Two runs each, alternating, and the faster of each kept, so neither side gains from a
// server warmed up by the other.
void download(const std::string& url, const fs::path& home, std::uint64_t bytes) {
  auto ours_once = [&] {
    return in_child([&] {
      auto written = murvel::download_audio_file(
          {url, "a.m4a", (home / "Documents/ours.m4a").string()}, rules_for(home));
      if (!written) std::fprintf(stderr, "download failed: %s\n", written.error().c_str());
      return written.ok();
    });
  };
  auto curl_once = [&] {
    return program({"curl", "-s", "-f", "-o", (home / "Documents/curl.m4a").string(), url});
  };
  auto curl = curl_once();
  auto ours = ours_once();
  auto curl_again = curl_once();
  auto ours_again = ours_once();
  if (curl_again.seconds < curl.seconds) curl = curl_again;
  if (ours_again.seconds < ours.seconds) ours = ours_again;
  if (!ours.ok || !curl.ok || fs::file_size(home / "Documents/ours.m4a") != bytes) {
    std::fprintf(stderr, "download bench failed\n");
    std::exit(1);
  }
  double mib = static_cast<double>(bytes) / (1 << 20);
  std::printf("download of %.0f MiB from the storage stand-in (faster of two runs each)\n", mib);
  report("  throughput", mib / ours.seconds, mib / curl.seconds, "MiB/s");
  report("  peak memory", ours.peak_kib / 1024.0, curl.peak_kib / 1024.0, "MiB");
}

void zip_export(const fs::path& home, std::size_t bytes) {
  // Text-like bytes: compressible, but not trivially.
  std::string data(bytes, '\0');
  std::mt19937 random(7);
  static const char words[] =
      "the quick brown fox jumps over a lazy dog while we record the meeting ";
  for (std::size_t i = 0; i < bytes; ++i)
    data[i] = (random() % 8 == 0) ? static_cast<char>('A' + random() % 26)
                                  : words[i % (sizeof words - 1)];
  std::ofstream(home / "payload.bin", std::ios::binary) << data;
  // The reference runs first, from a process that does not yet hold the input in memory.
  data.clear();
  data.shrink_to_fit();
  auto zip = program({"zip", "-q", "-6", "-j", (home / "Documents/zip.zip").string(),
                      (home / "payload.bin").string()});

  std::ifstream file(home / "payload.bin", std::ios::binary);
  std::string bytes_read{std::istreambuf_iterator<char>(file), {}};
  std::string text = shell::base64_encode(
      {reinterpret_cast<const std::uint8_t*>(bytes_read.data()), bytes_read.size()});
  bytes_read.clear();
  bytes_read.shrink_to_fit();
  auto ours = in_child([&] {
    // The base64 text already sits in the call's arguments; what counts is the export's own.
    long before = peak_kib();
    auto written = murvel::export_recording_assets(
        {"x", {{"payload.bin", text}}, (home / "Documents/ours.zip").string()}, rules_for(home));
    std::printf("  export's own peak memory above its input: %.1f MiB\n",
                (peak_kib() - before) / 1024.0);
    return written.ok();
  });
  if (!ours.ok || !zip.ok) {
    std::fprintf(stderr, "zip bench failed\n");
    std::exit(1);
  }
  std::printf("zip export of %zu MiB\n", bytes >> 20);
  report("  time", ours.seconds, zip.seconds, "s");
  report("  peak memory less the input text",
         (ours.peak_kib - static_cast<long>(text.size() / 1024)) / 1024.0, zip.peak_kib / 1024.0,
         "MiB");
  std::printf("  archive sizes: ours %ju, zip %ju bytes\n",
              static_cast<std::uintmax_t>(fs::file_size(home / "Documents/ours.zip")),
              static_cast<std::uintmax_t>(fs::file_size(home / "Documents/zip.zip")));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_bench <storage origin>\n");
    return 2;
  }
  fs::path home = fs::temp_directory_path() / ("murvel-export-bench-" + std::to_string(::getpid()));
  fs::create_directories(home / "Documents");
  constexpr std::uint64_t kDownloadBytes = 1ull << 30;
  download(std::string(argv[1]) + "/storage/bench.m4a?size=" + std::to_string(kDownloadBytes), home,
           kDownloadBytes);
  zip_export(home, 200u << 20);
  fs::remove_all(home);
  return 0;
}
