#include "satellite_windows.hpp"

namespace murvel::overlay {
namespace {

// What every satellite shares: a frameless, transparent window above the others, on every
// workspace, out of the taskbar, that never takes the focus when it appears.
shell::WindowOptions floating(std::string label, std::string page, double width, double height,
                              LogicalPoint origin) {
  shell::WindowOptions options;
  options.label = std::move(label);
  options.page = std::move(page);
  options.title = "";
  options.width = width;
  options.height = height;
  options.x = origin.x;
  options.y = origin.y;
  options.resizable = false;
  options.visible = false;
  options.transparent = true;
  options.decorations = false;
  options.always_on_top = true;
  options.focused = false;
  options.visible_on_all_workspaces = true;
  options.skip_taskbar = true;
  options.shadow = false;
  return options;
}

}  // namespace

shell::WindowOptions overlay_window_options(LogicalPoint origin) {
  return floating(kOverlayLabel, "overlay.html", kOverlayWidth, kOverlayHeight, origin);
}

shell::WindowOptions card_window_options(std::string label, std::string page, LogicalPoint origin) {
  return floating(std::move(label), std::move(page), kCardWidth, kCardHeight, origin);
}

}  // namespace murvel::overlay
