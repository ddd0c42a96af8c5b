#pragma once

#include <string_view>

#include "connection.hpp"

namespace shell::sql {

// The SHA-384 digest (48 bytes) of a text, byte for byte.
Blob sha384(std::string_view text);

}  // namespace shell::sql
