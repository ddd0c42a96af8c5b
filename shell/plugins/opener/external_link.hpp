#pragma once

#include <string_view>

namespace shell {

// Links that may leave the app for the system's handlers: http(s), mailto and tel.
bool is_external_link(std::string_view url);

}  // namespace shell
