#include "upload_file_to_url.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "commands/http_status_text.hpp"
#include "commands/response_text.hpp"
#include "shell/plugins/http/curl_handles.hpp"

namespace murvel {
namespace {

namespace http = shell::http;

// The error text of a failing error-number: "No such file or directory (os error 2)".
std::string os_error_text(int error) {
  return std::system_category().message(error) + " (os error " + std::to_string(error) + ")";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The file as curl reads it: never more than the length announced in Content-Length.
struct RequestBody {
  int fd;
  std::uint64_t remaining;
  std::string failure;  // why the body ended early
};

std::size_t read_body(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* body = static_cast<RequestBody*>(data);
  auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size * count, body->remaining));
  if (want == 0) return 0;
  ssize_t got;
  do {
    got = ::read(body->fd, buffer, want);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    body->failure = "reading the file failed: " + os_error_text(errno);
    return CURL_READFUNC_ABORT;
  }
  if (got == 0) {
    body->failure = "the file became shorter while it was sent";
    return CURL_READFUNC_ABORT;
  }
  body->remaining -= static_cast<std::uint64_t>(got);
  return static_cast<std::size_t>(got);
}

// Only an error answer's text is kept, and only its start: a hostile or broken server
// must not make the upload hold an unbounded body in memory.
constexpr std::size_t kKeptResponseBytes = 64 * 1024;

std::size_t keep_response(char* data, std::size_t size, std::size_t count, void* text) {
  auto* kept = static_cast<std::string*>(text);
  auto bytes = size * count;
  kept->append(data,
               std::min(bytes, kKeptResponseBytes - std::min(kKeptResponseBytes, kept->size())));
  return bytes;
}

}  // namespace

shell::Result<void> upload_file_to_url(const UploadFileArgs& args,
                                       const shell::acl::OwnCommandGuard& guard,
                                       const UploadLimits& limits) {
  // Both checks come before the file is opened, so a refused call reads nothing.
  auto path = guard.check_path(args.file_path);
  if (!path)
    return shell::make_error("Failed to open file '" + args.file_path + "': " + path.error());
  if (auto url = guard.check_url(args.url); !url)
    return shell::make_error("Upload request failed: " + url.error());

  FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    return shell::make_error("Failed to open file '" + args.file_path +
                             "': " + os_error_text(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0)
    return shell::make_error("Failed to read file metadata '" + args.file_path +
                             "': " + os_error_text(errno));
  if (S_ISDIR(info.st_mode))
    return shell::make_error("Failed to open file '" + args.file_path +
                             "': " + os_error_text(EISDIR));
  auto length = static_cast<std::uint64_t>(info.st_size);
  if (length == 0) return shell::make_error("File is empty: " + args.file_path);

  if (!http::ensure_curl_initialized())
    return shell::make_error("Upload request failed: the HTTP client could not be set up");
  http::EasyHandle easy(curl_easy_init());
  if (!easy) return shell::make_error("Upload request failed: the HTTP client could not be set up");

  RequestBody body{file.get(), length, {}};
  std::string response_text;
  char error_buffer[CURL_ERROR_SIZE] = {};
  // Exactly the two fields the storage signs; curl's own Expect would add a wait per upload.
  http::HeaderList headers;
  for (const auto& field : {"Content-Type: " + args.content_type,
                            "Content-Length: " + std::to_string(length), std::string("Expect:")}) {
    auto* grown = curl_slist_append(headers.get(), field.c_str());
    if (!grown) return shell::make_error("Upload request failed: out of memory");
    (void)headers.release();
    headers.reset(grown);
  }

  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, args.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(length));
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, &read_body);
  curl_easy_setopt(handle, CURLOPT_READDATA, &body);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep_response);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response_text);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall.count()));

  CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // A storage that refuses early may close before the body is through; its answer is
  // still the better reason, and the one callers sort failures by.
  bool answered = status >= 200 && (code == CURLE_OK || status >= 300);
  if (!answered) {
    std::string why = !body.failure.empty()     ? body.failure
                      : error_buffer[0] != '\0' ? std::string(error_buffer)
                                                : curl_easy_strerror(code);
    return shell::make_error("Upload request failed: " + why);
  }
  if (status >= 200 && status < 300) return {};
  char* content_type = nullptr;
  curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &content_type);
  return shell::make_error("S3 upload failed with status " + http_status_text(status) + ": " +
                           decode_response_text(response_text, content_type ? content_type : ""));
}

}  // namespace murvel
