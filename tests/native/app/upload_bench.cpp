// Upload throughput and memory: a 200 MiB file sent by upload_file_to_url and by `curl -T`
// to the same loopback sink, in the same run. Prints both rates, their ratio, and how far the
// process's peak resident memory grew during our upload (flat means the file was streamed).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "commands/upload_file_to_url.hpp"

namespace {

namespace fs = std::filesystem;
constexpr std::uintmax_t kFileBytes = 200ull << 20;

// Accepts connections for ever; reads each request's body into a small buffer and drops it.
class DiscardingSink {
 public:
  DiscardingSink() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::perror("sink");
      std::exit(1);
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/bench.wav?X-Amz-Signature=s";
  }

 private:
  void serve() {
    for (;;) {
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string head;
      char buffer[65536];
      std::size_t body = 0;
      std::size_t received = 0;
      for (;;) {
        auto count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        if (head.find("\r\n\r\n") == std::string::npos) {
          head.append(buffer, static_cast<std::size_t>(count));
          auto end = head.find("\r\n\r\n");
          if (end == std::string::npos) continue;
          auto at = head.find("Content-Length: ");
          if (at == std::string::npos) at = head.find("content-length: ");
          body = std::stoull(head.substr(at + 16));
          received = head.size() - end - 4;
        } else {
          received += static_cast<std::size_t>(count);
        }
        if (received >= body) {
          const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          (void)::send(fd, reply, sizeof reply - 1, MSG_NOSIGNAL);
          break;
        }
      }
      ::close(fd);
    }
  }
  int listener_;
  std::uint16_t port_ = 0;
};

long peak_rss_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  auto folder = fs::temp_directory_path() / ("murvel-upload-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto file = folder / "bench.wav";
  {
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<char>(i * 2654435761u >> 24);
    for (std::uintmax_t written = 0; written < kFileBytes; written += block.size()) out << block;
  }
  DiscardingSink sink;
  shell::acl::OwnCommandGuard guard({folder}, {}, nullptr);
  const double mib = static_cast<double>(kFileBytes) / (1 << 20);

  // curl first, so both read the file from a warm page cache. Like our command it sends no
  // "Expect: 100-continue", which would make it wait a second for a sink that never answers one.
  auto curl_start = std::chrono::steady_clock::now();
  std::string command = "curl -sS -o /dev/null -T '" + file.string() +
                        "' -H 'Content-Type: audio/wav' -H 'Expect:' '" + sink.url() + "'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "curl -T failed\n");
    return 1;
  }
  double curl_seconds = seconds_since(curl_start);

  long rss_before = peak_rss_kib();
  auto ours_start = std::chrono::steady_clock::now();
  auto sent = murvel::upload_file_to_url({file.string(), sink.url(), "audio/wav"}, guard);
  double ours_seconds = seconds_since(ours_start);
  long rss_after = peak_rss_kib();
  fs::remove_all(folder);
  if (!sent) {
    std::fprintf(stderr, "upload failed: %s\n", sent.error().c_str());
    return 1;
  }

  std::printf("upload_file_to_url: %.0f MiB in %.2f s = %.0f MiB/s\n", mib, ours_seconds,
              mib / ours_seconds);
  std::printf("curl -T (reference): %.0f MiB in %.2f s = %.0f MiB/s\n", mib, curl_seconds,
              mib / curl_seconds);
  std::printf("throughput ratio (ours / curl): %.2f\n", curl_seconds / ours_seconds);
  std::printf(
      "peak resident memory: %.1f MiB; growth during the %.0f MiB upload: %.1f MiB (%.3f of the "
      "file)\n",
      rss_after / 1024.0, mib, (rss_after - rss_before) / 1024.0,
      (rss_after - rss_before) / 1024.0 / mib);
  return 0;
}
