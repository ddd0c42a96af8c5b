/*
 * Runs every Transfer on one thread through a libcurl multi handle. Other threads call start, read
 * and cancel, which queue an Action under mutex_ and wake the poll. Each turn of run takes the
 * whole queue and applies it, lets libcurl move bytes, then collects finished handles; a transfer
 * whose hop ended in a redirect is added again. active_ maps each easy handle on the wire to its
 * transfer and is touched only on the loop thread. On stop, every active or still-queued transfer
 * is aborted with kClosing.
 */
#include "transfer_loop.hpp"

#include <algorithm>

namespace shell::http {

namespace {

// How long the loop sleeps when nothing happens; libcurl's own timers and the queue's
// wake-ups cut it short.
constexpr int kIdlePollMs = 1000;

// The error given to each transfer still on the wire or still queued when the loop stops.
constexpr const char* kClosing = "request cancelled: the application is closing";

}  // namespace

Result<std::unique_ptr<TransferLoop>> TransferLoop::create() {
  ensure_curl_initialized();
  MultiHandle multi(curl_multi_init());
  if (!multi) return make_error("the HTTP client could not start");
  return std::unique_ptr<TransferLoop>(new TransferLoop(std::move(multi)));
}

TransferLoop::TransferLoop(MultiHandle multi)
    : multi_(std::move(multi)), thread_([this](std::stop_token stop) { run(stop); }) {}

// request_stop alone would leave run blocked in curl_multi_poll for up to kIdlePollMs; the wakeup
// makes it return at once, so join waits only for the current turn and the shutdown aborts.
TransferLoop::~TransferLoop() {
  thread_.request_stop();
  curl_multi_wakeup(multi_.get());
  thread_.join();
}

void TransferLoop::start(std::shared_ptr<Transfer> transfer) {
  post(Action::Start, std::move(transfer));
}

Result<void> TransferLoop::read(const std::shared_ptr<Transfer>& transfer,
                                Transfer::ChunkCallback callback) {
  auto read = transfer->read(callback);
  if (!read) return make_error(read.error());
  // The loop gets going before the page's answer is built, so both happen at once.
  if (read->resume) post(Action::Resume, transfer);
  if (read->ready) callback(std::move(*read->ready));
  return {};
}

void TransferLoop::cancel(const std::shared_ptr<Transfer>& transfer, const std::string& error) {
  // The abort happens here, so waiters fail at once; the handle may only be removed on the loop
  // thread, so that part is queued.
  transfer->abort(error);
  post(Action::Remove, transfer);
}

void TransferLoop::post(Action action, std::shared_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({action, std::move(transfer)});
  }
  // Called after the lock is released; it ends the current poll so the request is applied in the
  // next turn, not after kIdlePollMs.
  curl_multi_wakeup(multi_.get());
}

void TransferLoop::run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::vector<Request> requests;
    {
      std::lock_guard lock(mutex_);
      // One short lock takes the whole queue; requests posted while these are applied wait for the
      // next turn.
      requests.swap(queued_);
    }
    for (const auto& request : requests) apply(request);

    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    collect_finished();
    // Returns when a socket or libcurl's timer is due, on curl_multi_wakeup, or after kIdlePollMs.
    curl_multi_poll(multi_.get(), nullptr, 0, kIdlePollMs, nullptr);
  }

  // Requests posted but never applied are still answered, so a transfer started during shutdown
  // gets kClosing too.
  std::vector<Request> unstarted;
  {
    std::lock_guard lock(mutex_);
    unstarted.swap(queued_);
  }
  for (auto& [easy, transfer] : active_) {
    curl_multi_remove_handle(multi_.get(), easy);
    transfer->abort(kClosing);
  }
  active_.clear();
  for (auto& request : unstarted) request.transfer->abort(kClosing);
}

void TransferLoop::apply(const Request& request) {
  // The match is by transfer, because callers only know the transfer; one that is not on the wire
  // (finished or never added) makes Resume and Remove do nothing.
  auto on_wire = std::find_if(active_.begin(), active_.end(),
                              [&](const auto& entry) { return entry.second == request.transfer; });
  switch (request.action) {
    case Action::Start:
      add(request.transfer);
      break;
    case Action::Resume:
      if (on_wire != active_.end()) request.transfer->resume();
      break;
    case Action::Remove:
      if (on_wire != active_.end()) {
        curl_multi_remove_handle(multi_.get(), on_wire->first);
        active_.erase(on_wire);
      }
      break;
  }
}

// A failure in begin_hop or in adding the handle aborts the transfer, which then never enters
// active_.
void TransferLoop::add(const std::shared_ptr<Transfer>& transfer) {
  auto easy = transfer->begin_hop();
  if (!easy) return transfer->abort(easy.error());
  if (auto added = curl_multi_add_handle(multi_.get(), *easy); added != CURLM_OK)
    return transfer->abort(curl_multi_strerror(added));
  active_[*easy] = transfer;
}

void TransferLoop::collect_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = active_.find(message->easy_handle);
    if (found == active_.end()) continue;
    // The message does not outlive the handle's removal.
    CURLcode result = message->data.result;
    // The shared_ptr is copied before the entry is erased, so the transfer stays alive through
    // end_hop and add.
    auto transfer = found->second;
    curl_multi_remove_handle(multi_.get(), found->first);
    active_.erase(found);
    // A redirect gets its new handle from begin_hop and goes back on the wire in this same turn.
    if (transfer->end_hop(result) == Transfer::HopEnd::Redirected) add(transfer);
  }
}

}  // namespace shell::http
