#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "curl_handles.hpp"
#include "transfer.hpp"

namespace shell::http {

// The one thread that drives every transfer through a libcurl multi handle, so that no
// request ever runs on the UI thread and libcurl's handles are only touched here. The
// other threads' requests are queued and wake the thread's poll. Thread-safe.
class TransferLoop {
 public:
  static Result<std::unique_ptr<TransferLoop>> create();
  // Stops: every transfer still running ends with an error, then the thread is joined.
  ~TransferLoop();
  TransferLoop(const TransferLoop&) = delete;
  TransferLoop& operator=(const TransferLoop&) = delete;

  void start(std::shared_ptr<Transfer> transfer);
  // Transfer::read, letting a held-back body flow again when that is due.
  Result<void> read(const std::shared_ptr<Transfer>& transfer, Transfer::ChunkCallback callback);
  // Aborts the transfer with `error` and takes it off the wire.
  void cancel(const std::shared_ptr<Transfer>& transfer, const std::string& error);

 private:
  explicit TransferLoop(MultiHandle multi);

  enum class Action { Start, Resume, Remove };
  struct Request {
    Action action;
    std::shared_ptr<Transfer> transfer;
  };

  void post(Action action, std::shared_ptr<Transfer> transfer);
  void run(std::stop_token stop);
  void apply(const Request& request);
  void add(const std::shared_ptr<Transfer>& transfer);
  void collect_finished();

  MultiHandle multi_;
  std::mutex mutex_;
  std::vector<Request> queued_;
  // Loop thread only: the transfers on the wire, by their current handle.
  std::map<CURL*, std::shared_ptr<Transfer>> active_;
  std::jthread thread_;  // last, so it starts after and stops before the rest
};

}  // namespace shell::http
