/*
 * Opens its own X connection from DISPLAY and reads one pixel of the root window; the image and
 * then the connection are freed on return.
 */
#include "x11_screen_probe.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace murvel::permissions {
namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroy {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

bool X11ScreenProbe::can_capture() {
  std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
  // No reachable X server means there is nothing to capture.
  if (!display) return false;
  std::unique_ptr<XImage, ImageDestroy> image(
      XGetImage(display.get(), DefaultRootWindow(display.get()), 0, 0, 1, 1, AllPlanes, ZPixmap));
  return image != nullptr;
}

}  // namespace murvel::permissions
