#pragma once

namespace murvel {

// Assembles the shell (plugins in a fixed order, commands, handlers), builds the
// compiled-in context on its own thread and runs the event loop until the app ends.
[[noreturn]] void run();

}  // namespace murvel
