#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "shell/invocation.hpp"
#include "shell/result.hpp"

namespace murvel {

// What a command answers: a JSON value (null for none) or the failure text.
using Answer = shell::Result<nlohmann::ordered_json>;
using CommandBody = std::function<Answer(const shell::Invocation&)>;

enum class Mode { Sync, Async, Capture };

struct CommandEntry {
  std::string_view name;
  Mode mode;
  CommandBody body;
};

// Every command the front end may call by name. Synchronous ones run in order on the
// command thread; asynchronous ones run on the worker pool and may answer out of order;
// capture ones run in order on the capture thread (capture_command_thread.hpp).
const std::vector<CommandEntry>& command_table();

// The shell's invoke handler: false for a name outside the table.
bool invoke_handler(const shell::InvocationPtr& call);

}  // namespace murvel
