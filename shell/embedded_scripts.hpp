#pragma once

#include <string_view>

namespace shell::embedded {

// The page side of the bridge, linked into the binary.
std::string_view bridge_js();

}  // namespace shell::embedded
