#include "close_and_wait.hpp"

#include <thread>

namespace murvel::overlay {

shell::Result<void> close_and_wait(shell::AppHandle& app, const std::string& label,
                                   std::chrono::milliseconds bound) {
  auto window = app.get_window(label);
  if (!window) return {};
  // A close that cannot be posted means the window is already going; the wait below tells.
  (void)window->close();
  window.reset();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (app.get_window(label)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return shell::make_error("the window `" + label + "` did not close in time");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

}  // namespace murvel::overlay
