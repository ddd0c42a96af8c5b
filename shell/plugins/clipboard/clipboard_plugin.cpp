/*
 * Serves "write_text" and "read_text" on the desktop clipboard from the UI thread. A write answers
 * null at once. A read answers later, from the desktop's callback.
 */
#include "clipboard_plugin.hpp"

#include "../../app_handle.hpp"
#include "../../desktop.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

// Runs on the UI thread, where the desktop's clipboard lives.
void ClipboardPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  auto& desktop = call->app()->desktop();
  if (command == "write_text") {
    auto text = string_arg(*call, "text");
    // A missing or unusable "text" argument rejects with the error from string_arg, and the
    // clipboard is left as it was.
    if (!text) return call->reject(text.error());
    desktop.write_clipboard_text(*text);
    return call->resolve(nullptr);
  }
  if (command == "read_text") {
    return desktop.read_clipboard_text([call](std::optional<std::string> text) {
      // An empty optional covers both an empty clipboard and contents that are not text, so both
      // reject with the same message.
      if (text)
        call->resolve(*text);
      else
        call->reject(
            "The clipboard contents were not available in the requested format or the "
            "clipboard is empty.");
    });
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
