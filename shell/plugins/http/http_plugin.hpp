#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "../../plugin.hpp"
#include "transfer.hpp"
#include "transfer_loop.hpp"

namespace shell::plugins {

// HTTP requests for the page's fetch(), sent by libcurl off the UI thread:
//   "fetch" {clientConfig}  checks the URL against the scope, starts the request and
//                            answers its id (rid);
//   "fetch_send" {rid}       answers the response head {status, statusText, url, headers,
//                            rid} once it arrived;
//   "fetch_read_body" {rid}  answers the body's next bytes {data (base64), done: false},
//                            then {data: "", done: true};
//   "fetch_cancel" {rid}     ends the request at any stage.
// Redirect targets meet the same scope. A request is forgotten once its body ended, it
// failed or it was cancelled.
class HttpPlugin final : public Plugin {
 public:
  explicit HttpPlugin(http::TransferTimeouts timeouts = {});

  std::string name() const override { return "http"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
  void shutdown() override;

 private:
  using TransferPtr = std::shared_ptr<http::Transfer>;

  void fetch(const InvocationPtr& call, const Grant& grant);
  void fetch_send(const InvocationPtr& call);
  void fetch_read_body(const InvocationPtr& call);
  void fetch_cancel(const InvocationPtr& call);

  // Thread-safe. A request by its id; null once it was forgotten.
  TransferPtr lookup(std::uint64_t rid);
  void forget(std::uint64_t rid);

  http::TransferTimeouts timeouts_;
  std::unique_ptr<http::TransferLoop> loop_;  // from initialize to shutdown
  std::mutex mutex_;
  std::uint64_t next_rid_ = 1;
  std::map<std::uint64_t, TransferPtr> requests_;
};

}  // namespace shell::plugins
