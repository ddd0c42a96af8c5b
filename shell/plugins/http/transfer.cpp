#include "transfer.hpp"

#include <algorithm>

#include "../../redact.hpp"
#include "curl_handles.hpp"
#include "redirect.hpp"

namespace shell::http {

namespace {

// Body bytes held for the page before libcurl is told to wait, and the most one read
// hands over: enough to keep a download moving between reads without letting a page
// that reads slowly fill memory.
constexpr std::size_t kUnreadLimit = 1 << 20;
constexpr std::size_t kChunkLimit = 256 << 10;

}  // namespace

// What one request of the transfer needs while libcurl runs it.
struct Transfer::Hop {
  EasyHandle easy;
  HeaderList fields;
  char error[CURL_ERROR_SIZE] = {};
  HeadParser parser;
  std::optional<std::string> location;  // set when this response is a redirect to follow
};

Transfer::Transfer(FetchRequest request, TransferTimeouts timeouts, UrlAdmission admit_redirect)
    : request_(std::move(request)),
      timeouts_(timeouts),
      admit_redirect_(std::move(admit_redirect)) {}

Transfer::~Transfer() = default;

void Transfer::when_head(HeadCallback callback) {
  std::unique_lock lock(mutex_);
  if (head_) {
    auto head = *head_;
    lock.unlock();
    return callback(std::move(head));
  }
  if (error_) {
    auto error = *error_;
    lock.unlock();
    return callback(make_error(std::move(error)));
  }
  head_waiters_.push_back(std::move(callback));
}

Result<Transfer::Read> Transfer::read(const ChunkCallback& callback) {
  std::lock_guard lock(mutex_);
  if (reader_) return make_error("a read of this body is already waiting");
  Read read;
  if (!unread_.empty()) {
    read.ready = take_chunk();
  } else if (error_) {
    read.ready = make_error(*error_);
  } else if (finished_) {
    read.ready = BodyChunk{{}, true};
  } else {
    reader_ = callback;
  }
  if (paused_ && !resume_requested_ && unread_.size() < kUnreadLimit) {
    resume_requested_ = true;
    read.resume = true;
  }
  return read;
}

void Transfer::abort(const std::string& error) {
  fail(error, true);
}

BodyChunk Transfer::take_chunk() {
  auto count = std::min(unread_.size(), kChunkLimit);
  BodyChunk chunk{.bytes = std::vector<std::uint8_t>(unread_.begin(), unread_.begin() + count)};
  unread_.erase(unread_.begin(), unread_.begin() + count);
  return chunk;
}

void Transfer::fail(std::string error, bool drop_unread) {
  std::vector<HeadCallback> waiters;
  ChunkCallback reader;
  {
    std::lock_guard lock(mutex_);
    if (error_ || (finished_ && !drop_unread)) return;
    error_ = error;
    if (drop_unread) unread_.clear();
    waiters.swap(head_waiters_);
    // A waiting reader means every byte received so far was read.
    reader.swap(reader_);
  }
  for (auto& waiter : waiters) waiter(make_error(error));
  if (reader) reader(make_error(error));
}

void Transfer::publish_head(ResponseHead head) {
  std::vector<HeadCallback> waiters;
  {
    std::lock_guard lock(mutex_);
    head_ = head;
    waiters.swap(head_waiters_);
  }
  for (auto& waiter : waiters) waiter(head);
}

Result<CURL*> Transfer::begin_hop() {
  ensure_curl_initialized();
  auto hop = std::make_unique<Hop>();
  hop->easy.reset(curl_easy_init());
  if (!hop->easy) return make_error("out of memory");
  CURL* easy = hop->easy.get();

  auto append = [&](const std::string& line) {
    auto* extended = curl_slist_append(hop->fields.get(), line.c_str());
    if (!extended) return false;
    // The list keeps its head; only the first append creates it.
    (void)hop->fields.release();
    hop->fields.reset(extended);
    return true;
  };
  for (const auto& [name, value] : request_.headers) {
    // libcurl reads "Name:" as "remove the field"; "Name;" sends it empty.
    if (!append(value.empty() ? name + ";" : name + ": " + value))
      return make_error("out of memory");
  }
  // libcurl would otherwise wait for "100 Continue" before a large body and label bodies
  // as form data; a fetch does neither.
  bool has_body = request_.body || request_.method == "POST" || request_.method == "PUT";
  if (!append("Expect:")) return make_error("out of memory");
  if (has_body && !find_header(request_.headers, "content-type") && !append("Content-Type:"))
    return make_error("out of memory");

  auto url = wire_url(request_.url);
  auto connect = request_.connect_timeout.value_or(timeouts_.connect);
  CURLcode code = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Redirects are followed here, one request at a time, so each target meets the scope
  // and the method changes the way a browser's would.
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts_.stall.count()));
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_ERRORBUFFER, hop->error);
  set(CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HTTPHEADER, hop->fields.get());
  if (request_.method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else if (request_.method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else {
    set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
    if (has_body) {
      const auto* bytes = request_.body && !request_.body->empty()
                              ? reinterpret_cast<const char*>(request_.body->data())
                              : "";
      set(CURLOPT_POSTFIELDSIZE_LARGE,
          static_cast<curl_off_t>(request_.body ? request_.body->size() : 0));
      set(CURLOPT_POSTFIELDS, bytes);
    }
  }
  if (code != CURLE_OK) {
    return make_error("request to " + redact_url(url) + " failed: " + curl_easy_strerror(code));
  }
  hop_ = std::move(hop);
  return easy;
}

Transfer::HopEnd Transfer::end_hop(CURLcode code) {
  {
    std::lock_guard lock(mutex_);
    if (error_) return HopEnd::Finished;
  }
  if (hop_->location) {
    // The redirect's own body was cut short on purpose, so `code` says nothing here.
    auto target = resolve_location(request_.url, *hop_->location);
    if (!target) {
      fail(target.error(), false);
      return HopEnd::Finished;
    }
    if (redirects_ == request_.max_redirections) {
      fail("request to " + redact_url(wire_url(request_.url)) + " failed: more than " +
               std::to_string(request_.max_redirections) + " redirects",
           false);
      return HopEnd::Finished;
    }
    auto admitted = admit_redirect_(*target);
    if (!admitted) {
      fail(admitted.error(), false);
      return HopEnd::Finished;
    }
    ++redirects_;
    request_ =
        follow_redirect(std::move(request_), hop_->parser.head().status, std::move(*admitted));
    return HopEnd::Redirected;
  }
  if (code != CURLE_OK) {
    fail(describe(code), false);
    return HopEnd::Finished;
  }
  if (!hop_->parser.complete()) {
    fail("request to " + redact_url(wire_url(request_.url)) + " failed: no response", false);
    return HopEnd::Finished;
  }
  ChunkCallback reader;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (unread_.empty()) reader.swap(reader_);
  }
  if (reader) reader(BodyChunk{{}, true});
  return HopEnd::Finished;
}

void Transfer::resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
    resume_requested_ = false;
  }
  // May hand over the held-back bytes right here, through on_body.
  if (hop_) curl_easy_pause(hop_->easy.get(), CURLPAUSE_CONT);
}

std::string Transfer::describe(CURLcode code) const {
  std::string detail = hop_ && hop_->error[0] ? hop_->error : curl_easy_strerror(code);
  return "request to " + redact_url(wire_url(request_.url)) + " failed: " + detail;
}

std::size_t Transfer::on_header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  auto& hop = *transfer.hop_;
  std::size_t length = size * count;
  {
    std::lock_guard lock(transfer.mutex_);
    if (transfer.error_) return 0;
  }
  if (!hop.parser.add_line({data, length})) return length;

  auto& head = hop.parser.head();
  head.url = wire_url(transfer.request_.url);
  auto location = find_header(head.headers, "location");
  if (is_redirect_status(head.status) && location && transfer.request_.max_redirections > 0) {
    hop.location = *location;
    return length;
  }
  transfer.publish_head(head);
  return length;
}

std::size_t Transfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  std::size_t length = size * count;
  // Nobody reads a redirect's body; ending it here saves reading one of any size.
  if (transfer.hop_->location) return 0;

  ChunkCallback reader;
  BodyChunk chunk;
  {
    std::lock_guard lock(transfer.mutex_);
    if (transfer.error_) return 0;
    if (transfer.unread_.size() >= kUnreadLimit) {
      transfer.paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    transfer.unread_.insert(transfer.unread_.end(), data, data + length);
    if (transfer.reader_) {
      reader.swap(transfer.reader_);
      chunk = transfer.take_chunk();
    }
  }
  if (reader) reader(std::move(chunk));
  return length;
}

}  // namespace shell::http
