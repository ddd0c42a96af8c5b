/*
 * Tests screen capture by copying the first monitor through GDI. first_display takes the first
 * monitor whose info can be read, with its device name, pixel size and effective horizontal DPI
 * over 96 as the scale. can_capture opens a DC on that device, a compatible memory DC and bitmap,
 * selects the bitmap and blits into it; each handle is released by its owner in reverse order of
 * creation.
 */
#include "gdi_screen_probe.hpp"

// clang-format off
#include <windows.h>  // first: the other Win32 headers need its types
#include <shellscalingapi.h>
// clang-format on

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace murvel::permissions {
namespace {

struct Display {
  std::wstring device;
  std::int64_t width;
  std::int64_t height;
  double scale;
};

std::optional<Display> first_display() {
  std::optional<Display> first;
  // Capture-less, so it converts to the callback pointer; the result comes back through the
  // LPARAM, which points at first.
  auto collect = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
    auto* found = reinterpret_cast<std::optional<Display>*>(data);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    // Skips a monitor whose info cannot be read and goes on to the next.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    UINT dpi_x = 96;
    UINT dpi_y = 96;
    // On failure the scale falls back to 1.0.
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) dpi_x = 96;
    *found = Display{info.szDevice, info.rcMonitor.right - info.rcMonitor.left,
                     info.rcMonitor.bottom - info.rcMonitor.top, dpi_x / 96.0};
    // Stops the enumeration after the first monitor recorded.
    return FALSE;
  };
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&first));
  return first;
}

struct DcDelete {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct BitmapDelete {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using Dc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDelete>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDelete>;

// Puts the bitmap into the memory DC for as long as it lives, then the DC's own back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

std::int32_t scaled_extent(std::int64_t size, double scale) {
  // Example: 1366 at scale 1.25 gives 1707.5, truncated to 1707.
  double scaled = std::trunc(static_cast<double>(size) * scale);
  if (std::isnan(scaled) || scaled <= 0) return 0;
  constexpr auto kLargest = std::numeric_limits<std::int32_t>::max();
  // Clamping before the cast keeps out-of-range doubles away from the integer conversion, which
  // would be undefined for them.
  if (scaled >= static_cast<double>(kLargest)) return kLargest;
  return static_cast<std::int32_t>(scaled);
}

bool GdiScreenProbe::can_capture() {
  auto display = first_display();
  if (!display) return false;
  auto width = scaled_extent(display->width, display->scale);
  auto height = scaled_extent(display->height, display->scale);

  Dc screen(CreateDCW(L"DISPLAY", display->device.c_str(), nullptr, nullptr));
  if (!screen) return false;
  Dc memory(CreateCompatibleDC(screen.get()));
  if (!memory) return false;
  Bitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  if (!bitmap) return false;
  // Declared last so it is destroyed first: the bitmap is deselected before it and the DCs are
  // deleted.
  Selection selected(memory.get(), bitmap.get());
  return BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY | CAPTUREBLT) !=
         FALSE;
}

}  // namespace murvel::permissions
