#pragma once

#include <cstdint>

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// A display's size in pixels times its scale factor, truncated, and held within
// 0..INT32_MAX (a NaN gives 0).
std::int32_t scaled_extent(std::int64_t size, double scale);

// Copies the first display, from its origin and at its scaled size, into a bitmap that is
// then thrown away. No display, or a copy the system refuses: no capture.
class GdiScreenProbe final : public ScreenProbe {
 public:
  bool can_capture() override;
};

}  // namespace murvel::permissions
