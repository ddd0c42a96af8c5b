#include "file_drop.hpp"

#include <cstring>

#include "../acl/session_paths.hpp"

namespace shell::gtk {
namespace {

GdkAtom uri_list_atom() {
  return gdk_atom_intern_static_string("text/uri-list");
}

// Files from another program; a drag that starts in our own widgets (a link or an
// image dragged within the page) has a source widget and is left to the web view.
bool is_outside_file_drag(GdkDragContext* context) {
  if (gtk_drag_get_source_widget(context)) return false;
  for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
    if (GDK_POINTER_TO_ATOM(target->data) == uri_list_atom()) return true;
  }
  return false;
}

}  // namespace

FileDropTarget::FileDropTarget(std::weak_ptr<AppHandle> app, std::string label)
    : app_(std::move(app)), label_(std::move(label)) {}

FileDropTarget::~FileDropTarget() {
  if (pending_leave_) g_source_remove(pending_leave_);
}

void FileDropTarget::attach(GtkWidget* view) {
  // Connected before the web view's own handlers run (they are class handlers), so a
  // handled file drag stops there.
  signals_.connect(view, "drag-motion", G_CALLBACK(&FileDropTarget::on_motion), this);
  signals_.connect(view, "drag-leave", G_CALLBACK(&FileDropTarget::on_leave), this);
  signals_.connect(view, "drag-drop", G_CALLBACK(&FileDropTarget::on_drop), this);
  signals_.connect(view, "drag-data-received", G_CALLBACK(&FileDropTarget::on_data_received), this);
}

void FileDropTarget::emit(const std::string& event, const nlohmann::json& payload) {
  // Emits fail only once the app is exiting, when no page is left to tell.
  if (auto app = app_.lock()) (void)app->emit_to(label_, event, payload);
}

gboolean FileDropTarget::on_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                                   gpointer data) {
  if (!is_outside_file_drag(context)) return FALSE;
  auto* self = static_cast<FileDropTarget*>(data);
  auto action = (gdk_drag_context_get_actions(context) & GDK_ACTION_COPY)
                    ? GDK_ACTION_COPY
                    : gdk_drag_context_get_suggested_action(context);
  gdk_drag_status(context, action, time);
  self->emit("shell://drag-over", {{"position", {{"x", x}, {"y", y}}}});
  return TRUE;
}

// GTK also reports a leave just before every drop; the page should hear only the drop,
// so the leave waits for the loop to come round and is withdrawn if a drop follows.
void FileDropTarget::on_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer data) {
  if (!is_outside_file_drag(context)) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  auto* self = static_cast<FileDropTarget*>(data);
  if (!self->pending_leave_) self->pending_leave_ = g_idle_add(&FileDropTarget::emit_leave, self);
}

gboolean FileDropTarget::emit_leave(gpointer data) {
  auto* self = static_cast<FileDropTarget*>(data);
  self->pending_leave_ = 0;
  self->emit("shell://drag-leave", nullptr);
  return G_SOURCE_REMOVE;
}

gboolean FileDropTarget::on_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                                 gpointer data) {
  if (!is_outside_file_drag(context)) return FALSE;
  auto* self = static_cast<FileDropTarget*>(data);
  if (self->pending_leave_) {
    g_source_remove(self->pending_leave_);
    self->pending_leave_ = 0;
  }
  self->awaiting_data_ = true;
  gtk_drag_get_data(widget, context, uri_list_atom(), time);
  return TRUE;
}

void FileDropTarget::on_data_received(GtkWidget* widget, GdkDragContext* context, gint, gint,
                                      GtkSelectionData* selection, guint, guint time,
                                      gpointer data) {
  auto* self = static_cast<FileDropTarget*>(data);
  if (!self->awaiting_data_) return;
  self->awaiting_data_ = false;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  std::vector<std::string> paths;
  const guchar* bytes = gtk_selection_data_get_data(selection);
  gint length = gtk_selection_data_get_length(selection);
  if (bytes && length > 0) {
    paths =
        paths_from_uri_list({reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)});
  }
  gtk_drag_finish(context, !paths.empty(), FALSE, time);
  if (auto app = self->app_.lock()) deliver_drop(*app, self->label_, paths);
}

std::vector<std::string> paths_from_uri_list(std::string_view uri_list) {
  std::string text(uri_list);
  std::vector<std::string> paths;
  gchar** uris = g_uri_list_extract_uris(text.c_str());
  for (gchar** uri = uris; uri && *uri; ++uri) {
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(*uri, &host, nullptr);
    bool local =
        !host || std::strcmp(host, "localhost") == 0 || std::strcmp(host, g_get_host_name()) == 0;
    if (path && local) paths.emplace_back(path);
    g_free(path);
    g_free(host);
  }
  g_strfreev(uris);
  return paths;
}

void deliver_drop(AppHandle& app, const std::string& label, const std::vector<std::string>& paths) {
  auto session = app.session_paths();
  std::vector<std::string> admitted;
  for (const auto& path : paths) {
    if (session->add_dropped(path)) admitted.push_back(path);
  }
  (void)app.emit_to(label, "shell://drag-drop", {{"paths", admitted}});
}

}  // namespace shell::gtk
