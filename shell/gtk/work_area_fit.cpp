/*
 * Shrinks a GTK window's minimum size hint and its size so that, with the window manager's frame,
 * they fit the work area of the monitor the window is on.
 */
#include "work_area_fit.hpp"

#include "../window_fit.hpp"

namespace shell::gtk {
namespace {

// Picks the monitor holding the window's GdkWindow once it exists, otherwise the primary monitor,
// then the first one, else null.
GdkMonitor* monitor_of(GtkWindow* window) {
  auto* display = gtk_widget_get_display(GTK_WIDGET(window));
  if (auto* surface = gtk_widget_get_window(GTK_WIDGET(window)))
    return gdk_display_get_monitor_at_window(display, surface);
  if (auto* primary = gdk_display_get_primary_monitor(display)) return primary;
  return gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
}

// What the window manager adds around the inner size; nothing before the window is mapped.
LogicalSize frame_of(GtkWindow* window) {
  auto* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (!surface || !gtk_widget_get_mapped(GTK_WIDGET(window))) return {};
  GdkRectangle outer{};
  gdk_window_get_frame_extents(surface, &outer);
  // For example, frame extents of 1290×750 around a 1280×720 surface give a frame of 10×30.
  return {static_cast<double>(outer.width - gdk_window_get_width(surface)),
          static_cast<double>(outer.height - gdk_window_get_height(surface))};
}

}  // namespace

void fit_to_work_area(GtkWindow* window, std::optional<LogicalSize> min) {
  auto* monitor = monitor_of(window);
  // Without any monitor the window is left as it is.
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  const LogicalSize work_area{static_cast<double>(area.width), static_cast<double>(area.height)};
  const auto frame = frame_of(window);

  if (min) {
    auto fitted = fit_within(*min, work_area, frame);
    GdkGeometry hints{};
    hints.min_width = static_cast<int>(fitted.width);
    hints.min_height = static_cast<int>(fitted.height);
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }

  // A mapped window is measured at its current size; before mapping, its default size is what will
  // be used.
  int width = 0, height = 0;
  if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
    gtk_window_get_size(window, &width, &height);
  } else {
    gtk_window_get_default_size(window, &width, &height);
  }
  auto size =
      fit_within({static_cast<double>(width), static_cast<double>(height)}, work_area, frame);
  // Sizes are truncated to int, and when neither changes no resize is requested.
  if (static_cast<int>(size.width) == width && static_cast<int>(size.height) == height) return;
  if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
    gtk_window_resize(window, static_cast<int>(size.width), static_cast<int>(size.height));
  } else {
    gtk_window_set_default_size(window, static_cast<int>(size.width),
                                static_cast<int>(size.height));
  }
}

}  // namespace shell::gtk
