#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../../result.hpp"
#include "fetch_request.hpp"
#include "response_head.hpp"

namespace shell::http {

struct TransferTimeouts {
  // Name resolution and connecting, unless the request gives its own.
  std::chrono::milliseconds connect{30'000};
  // No byte moving in either direction for this long ends a request. There is no limit
  // on a whole exchange: uploads and downloads of recordings may rightly take long.
  std::chrono::seconds stall{120};
};

struct BodyChunk {
  std::vector<std::uint8_t> bytes;
  bool done = false;  // the body has ended; `bytes` is empty
};

// One fetch, from its first request through any redirects to the end of the response
// body. The transfer loop drives it with libcurl on its own thread; the page's calls
// (head, read, abort) arrive from other threads, and their callbacks may run on either.
class Transfer {
 public:
  using HeadCallback = std::function<void(Result<ResponseHead>)>;
  using ChunkCallback = std::function<void(Result<BodyChunk>)>;

  // `admit_redirect` decides each redirect target before it is requested.
  Transfer(FetchRequest request, TransferTimeouts timeouts, UrlAdmission admit_redirect);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Thread-safe. Answers with the final response's head once it arrived (at once if it
  // has), or with the error that ended the request first.
  void when_head(HeadCallback callback);

  // Thread-safe. The next bytes of the body as soon as there are any, then once `done`,
  // or the error that ended the request once the bytes received before it are read.
  // What is there already comes back in `ready`; otherwise `callback` gets it later. One
  // read at a time: a second one fails here. `resume` says that the body was held back
  // because nobody read it and should now flow again.
  struct Read {
    std::optional<Result<BodyChunk>> ready;
    bool resume = false;
  };
  [[nodiscard]] Result<Read> read(const ChunkCallback& callback);

  // Thread-safe. Ends the request: waiting and later calls get `error`, unread bytes are
  // dropped. The loop still has to take the transfer off its handle.
  void abort(const std::string& error);

  // Transfer loop thread only.
  // Prepares libcurl's handle for the next request (the first, or a redirect's).
  Result<CURL*> begin_hop();
  enum class HopEnd { Finished, Redirected };
  // Takes the result of the handle begin_hop gave; Redirected means begin_hop again.
  HopEnd end_hop(CURLcode code);
  // Lets a body that was held back flow again.
  void resume();

 private:
  struct Hop;

  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  void publish_head(ResponseHead head);
  void fail(std::string error, bool drop_unread);
  BodyChunk take_chunk();  // with mutex_ held
  std::string describe(CURLcode code) const;

  // Loop thread only.
  FetchRequest request_;
  TransferTimeouts timeouts_;
  UrlAdmission admit_redirect_;
  unsigned redirects_ = 0;
  std::unique_ptr<Hop> hop_;

  std::mutex mutex_;
  std::optional<ResponseHead> head_;
  std::optional<std::string> error_;
  bool finished_ = false;
  bool paused_ = false;
  bool resume_requested_ = false;
  std::vector<std::uint8_t> unread_;
  std::vector<HeadCallback> head_waiters_;
  ChunkCallback reader_;
};

}  // namespace shell::http
