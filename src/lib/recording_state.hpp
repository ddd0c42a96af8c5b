#pragma once

namespace murvel {

// Whether the page has a recording running or paused, as it last said through
// set_recording_state: the ways out of the app ask before ending one. Thread-safe.
void set_recording_running(bool running);
bool recording_running();

}  // namespace murvel
