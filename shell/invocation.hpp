#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace shell {

class AppHandle;

// Who made a call. The label and URL come from the native side, never from the page.
struct Caller {
  std::string window_label;
  std::string page_url;
  bool local_origin = false;          // page served from the asset set
  std::uint64_t page_generation = 0;  // which page of the window (see BackendWindow)
};

// What the page passed: named JSON arguments, or raw bytes.
struct Payload {
  bool is_bytes = false;
  nlohmann::json json = nlohmann::json::object();
  std::vector<unsigned char> bytes;
  // Keys the page's JSON gave twice within one object, whose later value replaced the
  // earlier: the object's JSON pointer within `json` and the key. Readers of structs
  // refuse these, as a struct's field may only be given once.
  std::vector<std::pair<std::string, std::string>> repeated_keys;
};

// One call from a page. It takes exactly one answer; later answers are ignored.
// resolve/reject may be called from any thread.
class Invocation {
 public:
  // The answer arrives as JSON text (ASCII only, so it can be spliced into a script).
  using Reply = std::function<void(bool ok, std::string json)>;

  Invocation(std::string command, Payload payload, Caller caller, std::shared_ptr<AppHandle> app,
             Reply reply);
  ~Invocation();
  Invocation(const Invocation&) = delete;
  Invocation& operator=(const Invocation&) = delete;

  const std::string& command() const { return command_; }
  const Payload& payload() const { return payload_; }
  const Caller& caller() const { return caller_; }
  const std::shared_ptr<AppHandle>& app() const { return app_; }

  void resolve(const nlohmann::json& value);
  // Keeps the members in the order they were written.
  void resolve_ordered(const nlohmann::ordered_json& value);
  void reject(const std::string& error);
  bool answered() const { return answered_.load(); }

 private:
  void answer(bool ok, std::string json);

  std::string command_;
  Payload payload_;
  Caller caller_;
  std::shared_ptr<AppHandle> app_;
  Reply reply_;
  std::atomic<bool> answered_{false};
};

using InvocationPtr = std::shared_ptr<Invocation>;

// Runs a handler of `call`. Handlers run on the UI thread or the command thread, where
// nothing above them would catch: an exception one lets out answers the call with its
// text and a log line instead of ending the process.
void run_handler(Invocation& call, const std::function<void()>& handler) noexcept;

}  // namespace shell
