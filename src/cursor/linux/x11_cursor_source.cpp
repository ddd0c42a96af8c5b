// The cursor on X11: XQueryPointer over a display connection that only the tracking
// thread uses, so no other thread's Xlib calls interleave with it.
#include <X11/Xlib.h>

#include "../cursor_source.hpp"

namespace murvel::cursor {
namespace {

class X11CursorSource final : public CursorSource {
 public:
  explicit X11CursorSource(Display* display) : display_(display) {}
  ~X11CursorSource() override { XCloseDisplay(display_); }

  std::optional<CursorPoint> position() override {
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y,
                       &window_x, &window_y, &mask)) {
      return std::nullopt;
    }
    return CursorPoint{root_x, root_y};
  }
  const char* platform() const override { return "Linux"; }
  const char* query() const override { return "XQueryPointer"; }

 private:
  Display* display_;
};

}  // namespace

shell::Result<std::unique_ptr<CursorSource>> open_cursor_source() {
  auto* display = XOpenDisplay(nullptr);
  if (!display) return shell::make_error("cannot open the X display");
  return std::unique_ptr<CursorSource>(std::make_unique<X11CursorSource>(display));
}

}  // namespace murvel::cursor
