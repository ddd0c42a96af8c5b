#pragma once

#include <string>

#include "../result.hpp"

namespace shell::gtk {

// Hands a URL or a path to the desktop's default handler.
Result<void> launch_uri(const std::string& uri);

}  // namespace shell::gtk
