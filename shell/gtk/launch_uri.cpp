#include "launch_uri.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace shell::gtk {

Result<void> launch_uri(const std::string& uri) {
#ifdef SHELL_TEST_HOOKS
  // Tests stand in for a desktop on which no program opens the address.
  if (const char* failure = std::getenv("SHELL_TEST_OPENER_FAILS"); failure && *failure) {
    return make_error(failure);
  }
  // Tests record what would have been opened instead of starting a browser.
  if (const char* log = std::getenv("SHELL_TEST_OPENER_LOG"); log && *log) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::ofstream(log, std::ios::app) << uri << '\n';
    return {};
  }
#endif
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string message = error ? error->message : "no handler";
    g_clear_error(&error);
    return make_error(message);
  }
  return {};
}

}  // namespace shell::gtk
