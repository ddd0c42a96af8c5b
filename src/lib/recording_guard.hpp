#pragma once

#include <functional>

#include "shell/app_handle.hpp"

namespace murvel {

// Whether the app may end now: at once while no recording runs; otherwise once the user
// agrees, in a question over the main window, to end the recording. `decided` runs once,
// on the UI thread. UI thread only. The guard of every way out: the process plugin's
// restart and exit, and the menu's quit.
void confirm_end_while_recording(const shell::AppPtr& app,
                                 std::function<void(bool may_end)> decided);

}  // namespace murvel
