#include "clipboard_plugin.hpp"

#include <gtk/gtk.h>

#include "../plugin_args.hpp"

namespace shell::plugins {

// Runs on the UI thread, where GTK's clipboard lives.
void ClipboardPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  auto* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (command == "write_text") {
    auto text = string_arg(*call, "text");
    if (!text) return call->reject(text.error());
    gtk_clipboard_set_text(clipboard, text->c_str(), static_cast<gint>(text->size()));
    gtk_clipboard_store(clipboard);
    return call->resolve(nullptr);
  }
  if (command == "read_text") {
    auto* pending = new InvocationPtr(call);
    gtk_clipboard_request_text(
        clipboard,
        [](GtkClipboard*, const gchar* text, gpointer data) {
          std::unique_ptr<InvocationPtr> call(static_cast<InvocationPtr*>(data));
          if (text)
            (*call)->resolve(std::string(text));
          else
            (*call)->reject(
                "The clipboard contents were not available in the requested format or the "
                "clipboard is empty.");
        },
        pending);
    return;
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
