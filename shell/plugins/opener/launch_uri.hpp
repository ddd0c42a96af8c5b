#pragma once

#include <string>
#include <string_view>

#include "../../result.hpp"

namespace shell {

// Links that may leave the app for the system's handlers.
bool is_external_link(std::string_view url);

// Hands a URL or a path to the desktop's default handler.
Result<void> launch_uri(const std::string& uri);

}  // namespace shell
