#pragma once

#include <memory>
#include <optional>
#include <string>

#include "result.hpp"

namespace shell {

// How a web-view window is built. Sizes and positions are logical pixels.
struct WindowOptions {
  std::string label;
  std::string page = "index.html";  // an app page of the asset set, optionally with a query
  std::string title;
  double width = 800;
  double height = 600;
  std::optional<double> min_width, min_height;
  std::optional<double> x, y;
  bool resizable = true;
  bool visible = true;
  bool transparent = false;
  bool decorations = true;
  bool always_on_top = false;
  bool focused = true;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;
  bool shadow = true;
  bool drag_drop = true;
};

struct LogicalSize {
  double width = 0;
  double height = 0;
};
struct PhysicalPosition {
  int x = 0;
  int y = 0;
};
struct PhysicalSize {
  unsigned width = 0;
  unsigned height = 0;
};

struct Monitor {
  std::string name;
  PhysicalPosition position;
  PhysicalSize size;
  double scale_factor = 1.0;
};

// Events the shell reports for every window to the window-event handler.
enum class WindowEventKind { CloseRequested, Destroyed, Focused, Blurred, Resized, Moved };

struct WindowEvent {
  WindowEventKind kind;
};

// One web-view window. Every method may be called from any thread: operations are
// posted to the UI thread; reads wait for the UI thread's answer (and run directly
// when already on it). Failures only happen when the window has gone.
class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;

  virtual Result<void> show() = 0;
  virtual Result<void> hide() = 0;
  virtual Result<void> unminimize() = 0;
  virtual Result<void> minimize() = 0;
  virtual Result<void> maximize() = 0;
  virtual Result<void> unmaximize() = 0;
  virtual Result<void> toggle_maximize() = 0;
  virtual Result<void> set_focus() = 0;
  // Queued to the UI thread; the close happens after the caller returns.
  virtual Result<void> close() = 0;
  virtual Result<void> set_size(LogicalSize size) = 0;
  virtual Result<void> set_position(double x, double y) = 0;
  virtual Result<void> set_ignore_cursor_events(bool ignore) = 0;
  virtual Result<void> set_always_on_top(bool on_top) = 0;
  virtual Result<void> set_fullscreen(bool fullscreen) = 0;
  virtual Result<void> start_dragging() = 0;

  virtual Result<PhysicalPosition> outer_position() = 0;
  // Where the content area (below the title bar, inside the frame) starts on the screen.
  virtual Result<PhysicalPosition> inner_position() = 0;
  virtual Result<PhysicalSize> outer_size() = 0;
  virtual Result<PhysicalSize> inner_size() = 0;
  virtual Result<double> scale_factor() = 0;
  virtual Result<bool> is_visible() = 0;
  virtual Result<bool> is_maximized() = 0;
  virtual Result<bool> is_minimized() = 0;
  virtual Result<bool> is_fullscreen() = 0;
  virtual Result<bool> is_focused() = 0;
  virtual Result<bool> is_always_on_top() = 0;
  virtual Result<bool> is_decorated() = 0;
  virtual Result<std::string> title() = 0;
  virtual Result<std::string> url() = 0;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace shell
