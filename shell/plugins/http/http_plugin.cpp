/*
 * Serves the page's fetch commands. Each started Transfer is kept in a map under a numeric request
 * id, and the network work goes to the TransferLoop made in initialize. fetch admits, parses,
 * stores and starts a request; fetch_send waits for its head; fetch_read_body pulls body chunks;
 * fetch_cancel ends it. The mutex guards the id counter and the map. Callbacks from the loop
 * remove an entry once its request failed or its body ended.
 */
#include "http_plugin.hpp"

#include "../../acl/plugin_scope_checks.hpp"
#include "../../base64.hpp"
#include "../../redact.hpp"
#include "../plugin_args.hpp"
#include "byte_string.hpp"
#include "fetch_request.hpp"

namespace shell::plugins {

namespace {

Result<std::uint64_t> rid_arg(const Invocation& call) {
  // A missing, negative or non-integer id is rejected before the unsigned conversion, so -1 never
  // wraps to a huge id.
  auto rid = json_arg(call, "rid");
  if (rid.is_null()) return make_error("missing required key rid");
  if (!rid.is_number_integer() || rid.get<std::int64_t>() < 0)
    return make_error("invalid type for key rid, expected a request id");
  return rid.get<std::uint64_t>();
}

std::string unknown_request(std::uint64_t rid) {
  return "unknown request id " + std::to_string(rid);
}

// The page's own URL is named in full in the refusal, as the page wrote it.
Result<acl::Url> admit(const Grant& grant, std::string_view url) {
  // The scope check's own refusal text is passed on unchanged; on success the URL is parsed into
  // the value the transfer sends to.
  if (auto allowed = acl::check_fetch_url(grant, url); !allowed) return make_error(allowed.error());
  return acl::parse_url(url);
}

// A redirect target is the server's choice, and its query may carry a signature that the
// page would pass on into its logs: the refusal shows it redacted.
Result<acl::Url> admit_redirect(const Grant& grant, std::string_view url) {
  // Only whether the check failed is used; its message is replaced so that the target never shows
  // unredacted.
  if (!acl::check_fetch_url(grant, url))
    return make_error("url not allowed on the configured scope: " + redact_url(url));
  return acl::parse_url(url);
}

nlohmann::ordered_json head_answer(const http::ResponseHead& head, std::uint64_t rid) {
  // Headers go out as [name, value] pairs in the order received, with each byte widened to a code
  // point so that JSON can carry them.
  auto headers = nlohmann::ordered_json::array();
  for (const auto& [name, value] : head.headers) {
    headers.push_back(
        nlohmann::ordered_json::array({http::bytes_to_utf8(name), http::bytes_to_utf8(value)}));
  }
  return {{"status", head.status},
          {"statusText", http::bytes_to_utf8(head.status_text)},
          {"url", head.url},
          {"headers", std::move(headers)},
          {"rid", rid}};
}

}  // namespace

HttpPlugin::HttpPlugin(http::TransferTimeouts timeouts) : timeouts_(timeouts) {}

Result<void> HttpPlugin::initialize(const std::shared_ptr<AppHandle>&, const nlohmann::json&) {
  auto loop = http::TransferLoop::create();
  if (!loop) return make_error(loop.error());
  loop_ = std::move(*loop);
  return {};
}

void HttpPlugin::shutdown() {
  // Ends every request still running (their callbacks forget them) and joins the thread.
  loop_.reset();
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void HttpPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) {
  if (!loop_) return call->reject("the HTTP client is not running");
  if (command == "fetch") return fetch(call, grant);
  if (command == "fetch_send") return fetch_send(call);
  if (command == "fetch_read_body") return fetch_read_body(call);
  if (command == "fetch_cancel") return fetch_cancel(call);
  reject_unknown(call);
}

void HttpPlugin::fetch(const InvocationPtr& call, const Grant& grant) {
  auto request =
      http::parse_client_config(json_arg(*call, "clientConfig"),
                                [&grant](std::string_view url) { return admit(grant, url); });
  if (!request) return call->reject(request.error());
  auto transfer = std::make_shared<http::Transfer>(
      std::move(*request), timeouts_,
      [grant](std::string_view url) { return admit_redirect(grant, url); });
  // Ids start at 1 and only grow, so an id is not handed out twice.
  std::uint64_t rid = 0;
  {
    std::lock_guard lock(mutex_);
    rid = next_rid_++;
    requests_[rid] = transfer;
  }
  // The id is stored before the start and resolved after it, so by the time the page holds an id,
  // lookup finds it.
  loop_->start(transfer);
  call->resolve(rid);
}

void HttpPlugin::fetch_send(const InvocationPtr& call) {
  auto rid = rid_arg(*call);
  if (!rid) return call->reject(rid.error());
  auto transfer = lookup(*rid);
  if (!transfer) return call->reject(unknown_request(*rid));
  // The callback runs at once when the head or an error is already known, otherwise later from the
  // transfer; only a failure forgets the request, since a body still follows a head.
  transfer->when_head([this, call, rid = *rid](Result<http::ResponseHead> head) {
    if (!head) {
      forget(rid);
      return call->reject(head.error());
    }
    call->resolve_ordered(head_answer(*head, rid));
  });
}

void HttpPlugin::fetch_read_body(const InvocationPtr& call) {
  auto rid = rid_arg(*call);
  if (!rid) return call->reject(rid.error());
  auto transfer = lookup(*rid);
  if (!transfer) return call->reject(unknown_request(*rid));
  // A failed read or the final done chunk forgets the id, and later reads of it are rejected as
  // unknown; a read the loop refuses outright leaves the request registered.
  auto reading = loop_->read(transfer, [this, call, rid = *rid](Result<http::BodyChunk> chunk) {
    if (!chunk || chunk->done) forget(rid);
    if (!chunk) return call->reject(chunk.error());
    call->resolve_ordered({{"data", base64_encode(chunk->bytes)}, {"done", chunk->done}});
  });
  if (!reading) call->reject(reading.error());
}

void HttpPlugin::fetch_cancel(const InvocationPtr& call) {
  auto rid = rid_arg(*call);
  if (!rid) return call->reject(rid.error());
  // Cancelling a request that already ended does nothing, like aborting a finished fetch.
  if (auto transfer = lookup(*rid)) {
    // It is removed from the map before the cancel, so no later command finds a request that is
    // being ended.
    forget(*rid);
    loop_->cancel(transfer, "request cancelled");
  }
  call->resolve(nullptr);
}

HttpPlugin::TransferPtr HttpPlugin::lookup(std::uint64_t rid) {
  std::lock_guard lock(mutex_);
  auto found = requests_.find(rid);
  // The shared_ptr copy keeps the transfer alive after the lock is released, even if another
  // thread forgets it.
  return found == requests_.end() ? nullptr : found->second;
}

void HttpPlugin::forget(std::uint64_t rid) {
  std::lock_guard lock(mutex_);
  requests_.erase(rid);
}

}  // namespace shell::plugins
