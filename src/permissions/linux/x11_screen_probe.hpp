#pragma once

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// X11 lets every client read the screen, so capturing one pixel of the root window from
// its own connection tells whether there is a screen to capture at all.
class X11ScreenProbe final : public ScreenProbe {
 public:
  bool can_capture() override;
};

}  // namespace murvel::permissions
