#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../app_handle.hpp"
#include "signal_connections.hpp"

namespace shell::gtk {

// Files dragged onto a window from another program belong to the shell, not the page:
// the web view never sees them, so it cannot navigate to a dropped file. The window's
// page hears "shell://drag-over" while they hover, "shell://drag-leave" when they go
// away, and "shell://drag-drop" {paths} when they land, by which time the dropped paths
// have joined the session's file-system scope. Drags that start in the page itself stay
// the web view's. UI thread only.
class FileDropTarget {
 public:
  FileDropTarget(std::weak_ptr<AppHandle> app, std::string label);
  ~FileDropTarget();
  FileDropTarget(const FileDropTarget&) = delete;
  FileDropTarget& operator=(const FileDropTarget&) = delete;

  // Until the target goes.
  void attach(GtkWidget* view);

 private:
  static gboolean on_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer);
  static void on_leave(GtkWidget*, GdkDragContext*, guint time, gpointer);
  static gboolean on_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer);
  static void on_data_received(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*,
                               guint info, guint time, gpointer);
  static gboolean emit_leave(gpointer);
  void emit(const std::string& event, const nlohmann::json& payload);

  std::weak_ptr<AppHandle> app_;
  std::string label_;
  SignalConnections signals_;
  bool awaiting_data_ = false;
  guint pending_leave_ = 0;
};

// The local paths named by a text/uri-list, in order; anything that is not a file on
// this computer (a web link, a file on another host) is left out.
std::vector<std::string> paths_from_uri_list(std::string_view uri_list);

// Lets the paths into the session's file-system scope, then tells the window's page.
void deliver_drop(AppHandle& app, const std::string& label, const std::vector<std::string>& paths);

}  // namespace shell::gtk
