// The cursor on Windows: GetCursorPos, in virtual-screen coordinates.
#include <windows.h>

#include "../cursor_source.hpp"

namespace murvel::cursor {
namespace {

class WinCursorSource final : public CursorSource {
 public:
  std::optional<CursorPoint> position() override {
    POINT point{};
    // A failed GetCursorPos gives none, which the tracking loop logs and skips.
    if (!GetCursorPos(&point)) return std::nullopt;
    return CursorPoint{static_cast<int>(point.x), static_cast<int>(point.y)};
  }
  const char* platform() const override { return "Windows"; }
  const char* query() const override { return "GetCursorPos"; }
};

}  // namespace

// The source holds no state, so opening it always succeeds.
shell::Result<std::unique_ptr<CursorSource>> open_cursor_source() {
  return std::unique_ptr<CursorSource>(std::make_unique<WinCursorSource>());
}

}  // namespace murvel::cursor
