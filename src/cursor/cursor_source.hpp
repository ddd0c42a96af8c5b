#pragma once

#include <memory>
#include <optional>

#include "shell/result.hpp"

namespace murvel::cursor {

// A screen position in whole pixels; negative left of or above the primary monitor.
struct CursorPoint {
  int x = 0;
  int y = 0;
};

// Where the platform says the mouse cursor is. Used by one thread at a time.
class CursorSource {
 public:
  virtual ~CursorSource() = default;
  // None when the platform could not tell this time.
  virtual std::optional<CursorPoint> position() = 0;
  // For the log: the platform ("Linux") and the call that reads the position.
  virtual const char* platform() const = 0;
  virtual const char* query() const = 0;
};

// The platform's source: on Linux a connection of its own to the X display, on Windows
// GetCursorPos.
shell::Result<std::unique_ptr<CursorSource>> open_cursor_source();

}  // namespace murvel::cursor
