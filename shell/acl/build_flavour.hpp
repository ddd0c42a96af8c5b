#pragma once

namespace shell::acl {

// Debug and test builds also trust the development server and reach local and tunnelled
// backends; release builds drop every configuration entry marked "development" while
// parsing, so those entries cannot be reached at all.
#ifdef SHELL_DEV_ORIGINS
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

}  // namespace shell::acl
