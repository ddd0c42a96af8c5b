#pragma once

#include <gtk/gtk.h>

#include "../file_dialog.hpp"

namespace shell::gtk {

// Shows GTK's native file dialog, modal to `parent` when there is one, and returns at
// once; `done` runs on the UI thread once the user has answered. UI thread only.
void show_file_chooser(GtkWindow* parent, const FileDialogRequest& request, FileDialogDone done);

}  // namespace shell::gtk
