// A second X client for the desktop end-to-end test: it offers files as a text/uri-list,
// the way a file manager does, and drags them with XTest from its own small window to a
// point on the screen, where it lets go.
// Usage: drag_source <to-x> <to-y> <path>...
// DRAG_SOURCE_LINGER_MS holds the files over the target that much longer (for a screenshot of
// what the window shows while files are dragged over it).
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSourceX = 1450, kSourceY = 60;  // right of the app's main window

struct Drag {
  Display* display = nullptr;
  std::vector<std::string> uris;
  int to_x = 0, to_y = 0;
  int x = kSourceX, y = kSourceY;
  int hover = 0;
  int linger_ms = 0;
  bool ended = false;
};

void move(Drag& drag) {
  XTestFakeMotionEvent(drag.display, -1, drag.x, drag.y, CurrentTime);
  XFlush(drag.display);
}

gboolean release(gpointer data) {
  auto& drag = *static_cast<Drag*>(data);
  XTestFakeButtonEvent(drag.display, 1, False, CurrentTime);
  XFlush(drag.display);
  return G_SOURCE_REMOVE;
}

// Moves like a hand does, a few pixels at a time, so both sides see every step of the
// XDND exchange; then lingers over the target before letting go.
gboolean step(gpointer data) {
  auto& drag = *static_cast<Drag*>(data);
  auto approach = [](int from, int to) { return from + std::max(-12, std::min(12, to - from)); };
  if (drag.x != drag.to_x || drag.y != drag.to_y) {
    drag.x = approach(drag.x, drag.to_x);
    drag.y = approach(drag.y, drag.to_y);
    move(drag);
    return G_SOURCE_CONTINUE;
  }
  if (drag.hover++ < 15) {
    drag.x += drag.hover % 2 ? 1 : -1;
    move(drag);
    return G_SOURCE_CONTINUE;
  }
  if (drag.linger_ms > 0) {
    g_timeout_add(static_cast<guint>(drag.linger_ms), &release, data);
    return G_SOURCE_REMOVE;
  }
  return release(data);
}

gboolean press(gpointer data) {
  auto& drag = *static_cast<Drag*>(data);
  move(drag);
  XTestFakeButtonEvent(drag.display, 1, True, CurrentTime);
  XFlush(drag.display);
  g_timeout_add(20, &step, data);
  return G_SOURCE_REMOVE;
}

void on_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint,
                 gpointer data) {
  auto& drag = *static_cast<Drag*>(data);
  std::vector<gchar*> uris;
  for (auto& uri : drag.uris) uris.push_back(uri.data());
  uris.push_back(nullptr);
  gtk_selection_data_set_uris(selection, uris.data());
}

void on_drag_end(GtkWidget*, GdkDragContext*, gpointer data) {
  static_cast<Drag*>(data)->ended = true;
  gtk_main_quit();
}

gboolean give_up(gpointer) {
  std::fprintf(stderr, "drag_source: the drag did not end\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: drag_source <to-x> <to-y> <path>...\n");
    return 2;
  }
  Drag drag;
  drag.display = gdk_x11_get_default_xdisplay();
  drag.to_x = std::atoi(argv[1]);
  drag.to_y = std::atoi(argv[2]);
  if (const char* linger = std::getenv("DRAG_SOURCE_LINGER_MS")) {
    drag.linger_ms = std::clamp(std::atoi(linger), 0, 10000);
  }
  for (int i = 3; i < argc; ++i) {
    gchar* uri = g_filename_to_uri(argv[i], nullptr, nullptr);
    if (!uri) return 2;
    drag.uris.emplace_back(uri);
    g_free(uri);
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 100, 100);
  gtk_window_move(GTK_WINDOW(window), kSourceX - 50, kSourceY - 50);
  GtkWidget* handle = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), handle);
  GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(handle, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  g_signal_connect(handle, "drag-data-get", G_CALLBACK(&on_data_get), &drag);
  g_signal_connect(handle, "drag-end", G_CALLBACK(&on_drag_end), &drag);
  gtk_widget_show_all(window);

  g_timeout_add(500, &press, &drag);
  g_timeout_add(20000, &give_up, nullptr);
  gtk_main();
  return drag.ended ? 0 : 1;
}
