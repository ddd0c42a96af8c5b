#pragma once

#include <string_view>

#include "../context.hpp"

namespace shell::core {

// Where a page's navigation away from the app goes: one of the app's own deep links is
// handed to the app as if a second start brought it, a web or mail link opens outside,
// anything else is dropped.
enum class NavigationRoute { DeepLink, Outside, Blocked };

NavigationRoute route_navigation(const AppConfig& config, std::string_view address);

// The deep-link schemes come from the deep-link plugin's configuration.
bool is_own_deep_link(const AppConfig& config, std::string_view address);

}  // namespace shell::core
