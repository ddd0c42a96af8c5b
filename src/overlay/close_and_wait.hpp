#pragma once

#include <chrono>
#include <string>

#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::overlay {

// How long a worker waits for a closed window to give its label back.
inline constexpr std::chrono::milliseconds kLabelReleaseBound{3000};

// Closes the window with `label`, if there is one, and waits until the registry no longer
// knows it, so that a new window can take the label. The close itself happens on the UI
// thread; call this from a worker, never from the UI thread. Fails when the label is still
// taken after `bound`.
shell::Result<void> close_and_wait(shell::AppHandle& app, const std::string& label,
                                   std::chrono::milliseconds bound = kLabelReleaseBound);

}  // namespace murvel::overlay
