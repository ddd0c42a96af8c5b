#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "shell/context.hpp"
#include "shell/result.hpp"

namespace murvel {

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;

// Runs `build` on a thread of its own with an 8 MiB stack and waits for it. Fails with
// "unable to create thread with 8MiB stack: ..." when the thread cannot be made, and
// with the failure's text when `build` throws.
shell::Result<shell::Context> build_on_context_thread(const std::function<shell::Context()>& build);

}  // namespace murvel
