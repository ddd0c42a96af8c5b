/*
 * Asks the user before the app ends while a recording runs, and otherwise lets it end at once.
 */
#include "recording_guard.hpp"

#include "recording_state.hpp"
#include "shell/plugins/dialog/question.hpp"

namespace murvel {

void confirm_end_while_recording(const shell::AppPtr& app,
                                 std::function<void(bool may_end)> decided) {
  // When no recording runs, no question is shown and decided(true) runs directly on the caller's
  // thread.
  if (!recording_running()) return decided(true);
  shell::plugins::ask_question(
      app, "main",
      {"A recording is running",
       "Ending Murvel now stops the recording. What has been recorded so far stays on this "
       "computer.",
       "Stop recording and quit", "Keep recording"},
      std::move(decided));
}

}  // namespace murvel
