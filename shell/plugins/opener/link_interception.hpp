#pragma once

#include <string_view>

namespace shell::plugins {

// Sends a primary-button click (without Meta or Alt) on a link with target "_blank", or
// made with Ctrl or Shift held, to the opener when the link is http(s), mailto or tel.
std::string_view link_interception_script();

}  // namespace shell::plugins
